#pragma once

#include "engine/content/fields.hpp"
#include "engine/core/event.hpp"
#include "engine/scene/component.hpp"

namespace rotfang {

/// The health of everything that can be hurt: units, barrels and props, base buildings. It changes life
/// only through the operations below and tells every change through its events. Who dealt the damage,
/// and how much it was worth after armour and stats, is the damage entry's business.
class Damageable : public Component {
public:
    static void Describe(Fields<Damageable>& fields);

    void Awake() override;
    void OnDestroy() override;

    float StartingLife() const { return _startingLife; }
    bool CanRevive() const { return _canRevive; }
    float CurrentLife() const { return _currentLife; }
    bool IsAlive() const { return _currentLife > 0; }
    float LifeRatio() const { return _currentLife / _startingLife; }

    void Damage(float damage);
    void Heal(float heal);
    /// Heals a fraction (0 to 1) of the maximum.
    void HealRelative(float heal);
    /// Back to full life, also from death: this is how a revivable object comes back.
    void HealToFullHealth();
    void SetMaxLife(float life);
    /// Multiplies the maximum, keeping the share of life left.
    void ScaleLife(float scale);
    void SetHealth(float health);
    /// Full life, silently.
    void Reset();
    void Kill();
    void ClearEventListeners();

    Event<Damageable&> Died;
    Event<Damageable&, float> Damaged;  ///< With the damage as dealt, not the life actually lost.
    Event<Damageable&> HealthChanged;
    Event<Damageable&, float> Healed;  ///< With the amount asked for, also when the cap cut it.
    Event<Damageable&> Destroyed;

private:
    float _startingLife = 100;
    bool _canRevive = false;  ///< Keeps the listeners at death, so that the object can be brought back.
    float _currentLife = 100;
};

}  // namespace rotfang
