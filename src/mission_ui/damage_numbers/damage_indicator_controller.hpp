#pragma once

#include "engine/content/asset_ref.hpp"
#include "engine/scene/template.hpp"
#include "mission_ui/damage_numbers/damage_display_type.hpp"
#include "toolkit/core/mono_singleton.hpp"

#include <memory>
#include <string>

namespace rotfang {

class DamageIndicator;
template <typename T>
class ObjectPool;

/// The mission's maker of floating numbers: damage, heals and armour blocks ask it for a number over
/// their target, already formatted.
///
///     DamageIndicatorController: {damageIndicatorTemplate: Interface/DamageNumber, container: Canvas/Numbers}
class DamageIndicatorController final : public MonoSingleton<DamageIndicatorController> {
public:
    static constexpr int StartingNumbers = 20;

    static void Describe(Fields<DamageIndicatorController>& fields);

    /// Shows the text over the target; the falloff (0 to 1) shrinks and fades damage numbers.
    void Display(Transform& target, std::string text, DamageDisplayType type, float damageFalloff);

    const std::shared_ptr<ObjectPool<DamageIndicator>>& Pool() const { return _pool; }

protected:
    void InternalInit() override;
    void InternalOnDestroy() override {}

private:
    AssetRef<Template> _damageIndicatorTemplate;
    Ref<SceneObject> _container;
    std::shared_ptr<ObjectPool<DamageIndicator>> _pool;
};

}  // namespace rotfang
