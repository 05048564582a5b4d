#pragma once

#include "engine/scene/component.hpp"
#include "toolkit/core/mono_singleton.hpp"

namespace rotfang {

class BaseUnit;

/// The ring on the floor under whatever the player aims at: it follows the target and hides when there is
/// none. A target that is destroyed leaves it where it was until the next change.
class PlayerTargetDisplay final : public MonoSingleton<PlayerTargetDisplay> {
public:
    static constexpr float Height = 0.01f;

    static void Describe(Fields<PlayerTargetDisplay>& fields) { fields.Inherit<MonoSingleton<PlayerTargetDisplay>>(); }

    void OnEnabled() override;
    void Update() override;

protected:
    void InternalInit() override {}
    void InternalOnDestroy() override {}

private:
    void OnTargetChanged(BaseUnit* target);

    Ref<SceneObject> _following;
    bool _listening = false;
};

}  // namespace rotfang
