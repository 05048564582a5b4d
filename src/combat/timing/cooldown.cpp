/*
 * Counts a remaining time down in fixed steps: TryActivate fills it and enables the component, and
 * FixedUpdate drains it, raises Ready at zero and disables the component again.
 */
#include "combat/timing/cooldown.hpp"

#include "engine/scene/application.hpp"

#include <algorithm>

namespace rotfang {

void Cooldown::Describe(Fields<Cooldown>& fields) {
    fields.Add("cooldown", &Cooldown::_cooldown);
    fields.Add("needsToWaitForFirstCooldown", &Cooldown::_needsToWaitForFirstCooldown);
}

void Cooldown::Awake() {
    _currentCooldown = _needsToWaitForFirstCooldown ? _cooldown : 0;
}

void Cooldown::OnDestroy() {
    Activated.Clear();
    Ready.Clear();
}

bool Cooldown::TryActivate() {
    // Without a cooldown the action is allowed at once, and Activated is not raised.
    if (_cooldown <= 0) {
        return true;
    }
    if (_currentCooldown > 0) {
        return false;
    }
    // Set before Activated is raised, so that a listener already sees the cooldown running.
    _currentCooldown = _cooldown;
    Activated.Raise();
    SetEnabled(true);
    return true;
}

void Cooldown::FixedUpdate() {
    if (_currentCooldown <= 0) {
        SetEnabled(false);
        return;
    }
    const float step = GameTime().FixedDelta() * CooldownSpeedModifier;
    _currentCooldown = std::clamp(_currentCooldown - step, 0.0f, _cooldown);
    if (_currentCooldown > 0) {
        return;
    }
    Ready.Raise();
    SetEnabled(false);
}

// With a cooldown of 2 and a ratio of 0.5, 0.4 seconds left become 1, while 1.5 stay as they are.
void Cooldown::Restart(float maxCooldownRatio) {
    _currentCooldown = std::max(_currentCooldown, _cooldown * maxCooldownRatio);
    SetEnabled(true);
}

void Cooldown::Reset() {
    _currentCooldown = 0;
    // Disabled before the event, so a Ready listener that calls TryActivate can enable it again.
    SetEnabled(false);
    Ready.Raise();
}

void Cooldown::SetCurrentCooldown(float seconds) {
    _currentCooldown = std::clamp(seconds, 0.0f, _cooldown);
}

}  // namespace rotfang
