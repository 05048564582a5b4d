/*
 * Turns a touch on the player into one radial shove. Start subscribes to the player's stat
 * changes, the right stat change subscribes to touches, and each touch has to pass the cooldown
 * before the physics query and the effect run.
 */
#include "combat/units/zombie_pushback.hpp"

#include "combat/timing/cooldown.hpp"
#include "combat/units/layers.hpp"
#include "combat/units/player.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/particle_system.hpp"

namespace rotfang {

void ZombiePushback::Describe(Fields<ZombiePushback>& fields) {
    fields.Add("radius", &ZombiePushback::_radius);
    fields.Add("pushForce", &ZombiePushback::_pushForce);
    fields.Add("fx", &ZombiePushback::_fx);
    fields.Add("fxRadiusMultiplier", &ZombiePushback::_fxRadiusMultiplier);
}

void ZombiePushback::Start() {
    _cooldown = GetComponent<Cooldown>();
    if (Player* player = Player::Instance()) {
        player->StatController().StatUpgraded.Add(this, &ZombiePushback::OnStatUpgraded);
    }
    // The scale is the field's own value on all three axes, 3 by default, and does not follow
    // _radius.
    if (_fx) {
        _fx->GetTransform().SetLocalScale(Vec3{_fxRadiusMultiplier});
    }
}

void ZombiePushback::OnStatUpgraded(StatType stat, float /*value*/) {
    if (stat != StatType::EnemyPushbackOnTouch) {
        return;
    }
    // Every change listens once more; the cooldown lets only the first call of one touch through.
    if (Player* player = Player::Instance()) {
        player->TouchedByZombie.Add(this, [this] { OnTouchedByZombie(); });
    }
}

void ZombiePushback::OnTouchedByZombie() {
    // A missing cooldown blocks the perk altogether.
    if (!_cooldown || !_cooldown->TryActivate()) {
        return;
    }
    const Vec3 centre = GetTransform().Position();
    for (Collider* collider : Physics::OverlapSphere(centre, _radius, Masks::AllEnemies)) {
        if (Rigidbody* body = collider->AttachedRigidbody()) {
            // The direction is normalized, so an enemy at 1 unit and one at 5 units get the same
            // impulse of 20.
            body->AddForce(Normalized(collider->GetTransform().Position() - centre) * _pushForce, ForceMode::Impulse);
        }
    }
    if (_fx) {
        _fx->Play(true);
    }
}

}  // namespace rotfang
