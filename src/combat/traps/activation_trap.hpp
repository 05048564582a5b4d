#pragma once

#include "engine/content/fields.hpp"
#include "engine/scene/component.hpp"

namespace rotfang {

class BaseUnit;

/// The base of traps that go off once, when the first unit steps on them.
class ActivationTrap : public Component {
public:
    static void Describe(Fields<ActivationTrap>& fields);

    void OnTriggerEnter(Collider& other) override;

    float Damage() const { return _damage; }
    bool DidActivate() const { return _didActivate; }

protected:
    /// The stepping unit takes the trap's damage; a trap that hurts otherwise does nothing here.
    virtual void ApplyDamageOnUnit(BaseUnit& unit);
    virtual void ActivateTrapInternal() = 0;

    float _damage = 10;

private:
    bool _didActivate = false;
};

}  // namespace rotfang
