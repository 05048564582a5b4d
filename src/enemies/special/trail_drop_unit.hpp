#pragma once

#include "engine/content/asset_ref.hpp"
#include "engine/content/fields.hpp"
#include "engine/scene/component.hpp"

#include <memory>

namespace rotfang {

class AreaOfEffectDamageTrigger;
class BaseUnit;
class Template;
template <typename T>
class ObjectPool;

/// Leaves a damaging puddle at the unit's feet every few seconds until the unit dies.
///
///     TrailDropUnit: {trailTemplate: Traps/AcidPuddle, dropTime: 3}
class TrailDropUnit : public Component {
public:
    static void Describe(Fields<TrailDropUnit>& fields);

    void Awake() override;
    void OnDestroy() override;

    /// The first drop after about one interval (0.9 to 1.1 of it), then one every interval.
    void StartDropping();
    void StopDropping();
    void Drop();
    bool IsDropping() const { return _repeat != 0; }

private:
    Routine Repeat(float firstDelay);

    AssetRef<Template> _trailTemplate;
    float _dropTime = 3;
    bool _autoStart = true;
    Ref<BaseUnit> _unit;
    RoutineId _repeat = 0;
    std::shared_ptr<ObjectPool<AreaOfEffectDamageTrigger>> _pool;
};

}  // namespace rotfang
