#pragma once

#include "engine/content/fields.hpp"
#include "engine/core/event.hpp"
#include "engine/scene/component.hpp"

namespace rotfang {

/// Paces whatever fires or triggers again and again: weapons, drone abilities, the touch push-back.
/// It counts down in game time, at a speed its owner may change, and switches itself off while there is
/// nothing to count, so that idle cooldowns cost nothing.
class Cooldown : public Component {
public:
    static void Describe(Fields<Cooldown>& fields);

    void Awake() override;
    void FixedUpdate() override;
    void OnDestroy() override;

    /// Whether the action may happen now; when it may, the cooldown starts.
    bool TryActivate();
    /// Makes sure at least this share of a full cooldown is left.
    void Restart(float maxCooldownRatio);
    /// Ready at once.
    void Reset();

    float CooldownTime() const { return _cooldown; }
    float CurrentCooldown() const { return _currentCooldown; }
    void SetCurrentCooldown(float seconds);
    bool IsReady() const { return _currentCooldown <= 0; }
    /// 0 just after activation, 1 when ready.
    float Readiness() const { return (_cooldown - _currentCooldown) / _cooldown; }

    float CooldownSpeedModifier = 1;
    Event<> Activated;
    Event<> Ready;

private:
    float _cooldown = 1;  ///< Seconds; 0 or less never waits.
    bool _needsToWaitForFirstCooldown = true;
    float _currentCooldown = 0;
};

}  // namespace rotfang
