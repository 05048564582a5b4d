/*
 * Holds a life value between zero and a maximum and raises events as it changes. Damage and direct
 * setting both end in the same death step once life reaches zero, and ordinary healing is refused
 * from then on. Only the full heal, a new maximum or the silent reset brings life back.
 */
#include "combat/health/damageable.hpp"

#include <algorithm>

namespace rotfang {

void Damageable::Describe(Fields<Damageable>& fields) {
    fields.Add("startingLife", &Damageable::_startingLife);
    fields.Add("canRevive", &Damageable::_canRevive);
}

void Damageable::Awake() {
    _currentLife = _startingLife;
}

void Damageable::OnDestroy() {
    // Raised before the clearing, which would otherwise remove the listeners that wait for it.
    Destroyed.Raise(*this);
    ClearEventListeners();
}

void Damageable::Damage(float damage) {
    // Zero damage passes and still raises both events; only negative amounts and hits on the dead
    // are dropped.
    if (damage < 0 || !IsAlive()) {
        return;
    }
    _currentLife = std::max(_currentLife - damage, 0.0f);
    HealthChanged.Raise(*this);
    Damaged.Raise(*this, damage);
    if (!IsAlive()) {
        Kill();
    }
}

void Damageable::Kill() {
    _currentLife = 0;
    Died.Raise(*this);
    // Without revival the listeners are dropped after they have heard of the death, so an object
    // reused later needs them added again.
    if (!_canRevive) {
        ClearEventListeners();
    }
}

void Damageable::Heal(float heal) {
    if (heal <= 0 || !IsAlive()) {
        return;
    }
    _currentLife = std::min(_currentLife + heal, _startingLife);
    Healed.Raise(*this, heal);
    HealthChanged.Raise(*this);
}

void Damageable::HealRelative(float heal) {
    Heal(std::clamp(heal, 0.0f, 1.0f) * _startingLife);
}

void Damageable::HealToFullHealth() {
    _currentLife = _startingLife;
    Healed.Raise(*this, _startingLife);
    HealthChanged.Raise(*this);
}

void Damageable::SetMaxLife(float life) {
    _startingLife = life;
    HealToFullHealth();
}

void Damageable::ScaleLife(float scale) {
    const float oldMaximum = _startingLife;
    _startingLife = oldMaximum * scale;
    // The share is taken from the old maximum: 50 of 100 scaled by 1.5 becomes 75 of 150. A
    // maximum of zero would divide by zero, so life is then set to 0.
    _currentLife = oldMaximum > 0 ? _currentLife / oldMaximum * _startingLife : 0;
    HealthChanged.Raise(*this);
}

void Damageable::SetHealth(float health) {
    if (!IsAlive()) {
        return;
    }
    _currentLife = std::clamp(health, 0.0f, _startingLife);
    HealthChanged.Raise(*this);
    if (!IsAlive()) {
        Kill();
    }
}

void Damageable::Reset() {
    _currentLife = _startingLife;
}

void Damageable::ClearEventListeners() {
    Died.Clear();
    Damaged.Clear();
    HealthChanged.Clear();
    Healed.Clear();
    Destroyed.Clear();
}

}  // namespace rotfang
