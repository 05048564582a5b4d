/*
 * Turns game events into sounds: each controller looks up its source when it wakes or starts,
 * subscribes to it and plays an audio pack from the handler. Unit and projectile sounds come from
 * components on the same object, hit confirmation follows enemies as they register with the room,
 * and clicks come from whichever control the object has. A missing source simply leaves that sound
 * unwired. Sounds tied to a place play at a position, the rest through Play2D.
 */
#include "mission_ui/sound/feedback_sounds.hpp"

#include "combat/bullets/simulated_physics_projectile.hpp"
#include "combat/damage/hittable_controller.hpp"
#include "combat/health/damageable.hpp"
#include "combat/units/base_unit.hpp"
#include "data/catalogues/creative_access.hpp"
#include "data/catalogues/game_worlds_metadata.hpp"
#include "enemies/units/enemy.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/toggle.hpp"
#include "mission_ui/model_fx/model_variants.hpp"
#include "missions/enemies/room_enemy_controller.hpp"
#include "missions/mission_controller.hpp"

namespace rotfang {

void UnitSoundController::Describe(Fields<UnitSoundController>& fields) {
    fields.Add("hitFxPack", &UnitSoundController::_hitFxPack);
    fields.Add("deathFxPack", &UnitSoundController::_deathFxPack);
    fields.Add("leftStepFxPack", &UnitSoundController::_leftStepFxPack);
    fields.Add("rightStepFxPack", &UnitSoundController::_rightStepFxPack);
}

void UnitSoundController::Awake() {
    // Subscribed before the health lookup, so a unit without a Damageable can still get footsteps.
    if (MissionController* mission = MissionController::Instance()) {
        mission->MissionStarted.Add(this, &UnitSoundController::OnMissionStarted);
    }
    Damageable* health = GetSceneObject().GetComponent<Damageable>();
    if (health == nullptr) {
        return;
    }
    // Whether a pack has clips is decided once, here: a pack empty at this point gets no handler,
    // even if it is filled later.
    if (_hitFxPack.HasClips()) {
        health->Damaged.Add(this, [this](Damageable& unit, float) {
            // A killing blow is heard as the death, not as a hit.
            if (unit.CurrentLife() > 0) {
                _hitFxPack.Play(unit.GetTransform().Position());
            }
        });
    }
    if (_deathFxPack.HasClips()) {
        health->Died.Add(this, [this](Damageable&) { _deathFxPack.Play2D(); });
    }
}

// Footsteps wait for the mission to start, because the packs depend on the world being played.
void UnitSoundController::OnMissionStarted() {
    auto* unit = GetSceneObject().GetComponent<BaseUnit>();
    const MissionController* mission = MissionController::Instance();
    if (unit == nullptr || mission == nullptr) {
        return;
    }
    // Steps are reported by the listener on the animator's object, which may be a different object
    // from the unit's own.
    auto* feet = unit->UnitAnimator().GetTransform().GetSceneObject().GetComponent<HumanoidAnimationListener>();
    const WorldMetadata* world = GameWorldsMetadata::Instance().GetMetadataByLevel(mission->WorldNumber());
    constexpr size_t LeftAndRight = 2;
    if (feet == nullptr || world == nullptr || world->OverrideStepsPacks().size() != LeftAndRight) {
        return;  // a world without its own footsteps is walked in silence
    }
    _leftStepFxPack = world->OverrideStepsPacks()[0];
    _rightStepFxPack = world->OverrideStepsPacks()[1];
    // The handler picks the pack at each step, so it plays whatever the two fields hold then, at
    // this object's current position.
    feet->Stepped.Add(this, [this](StepType foot) {
        (foot == StepType::Left ? _leftStepFxPack : _rightStepFxPack).Play(GetTransform().Position());
    });
}

void ProjectileSoundController::Describe(Fields<ProjectileSoundController>& fields) {
    fields.Add("hitWallFxPack", &ProjectileSoundController::_hitWallFxPack);
    fields.Add("criticalHitFxPack", &ProjectileSoundController::_criticalHitFxPack);
}

void ProjectileSoundController::Awake() {
    SimulatedPhysicsProjectile* projectile = GetSceneObject().GetComponent<SimulatedPhysicsProjectile>();
    if (projectile == nullptr) {
        return;
    }
    // Kept so OnHitUnit can read the shot's data, since the event passes only the unit that was
    // hit.
    _projectile = *projectile;
    projectile->CollidedWith.Add(this, &ProjectileSoundController::OnCollidedWith);
    projectile->HitUnit.Add(this, &ProjectileSoundController::OnHitUnit);
}

void ProjectileSoundController::OnCollidedWith(const RaycastHit& hit) {
    if (hit.collider == nullptr) {
        return;
    }
    // Units and props answer a hit themselves; only what nobody can hurt rings.
    const HittableController* hittables = HittableController::UnsafeInstance();
    // Without a HittableController nothing can be looked up, and every collider counts as a wall.
    if (hittables != nullptr && hittables->GetHittableByCollider(hit.collider) != nullptr) {
        return;
    }
    _hitWallFxPack.Play(GetTransform().Position());
}

void ProjectileSoundController::OnHitUnit(BaseUnit* /*unit*/) {
    // Ordinary hits make no sound here; only a critical one does.
    if (const SimulatedPhysicsProjectile* projectile = _projectile.Get(); projectile && projectile->Data().IsCritical) {
        _criticalHitFxPack.Play2D();
    }
}

void HitConfirmationSoundController::Describe(Fields<HitConfirmationSoundController>& fields) {
    fields.Inherit<MonoSingleton<HitConfirmationSoundController>>();
    fields.Add("hit", &HitConfirmationSoundController::_hit);
    fields.Add("killConfirm", &HitConfirmationSoundController::_killConfirm);
    fields.Add("zombieDeathSound", &HitConfirmationSoundController::_zombieDeathSound);
}

// Enemies are hooked up one by one as they register, so the controller needs no list of them. One
// without a Damageable is passed over.
void HitConfirmationSoundController::Start() {
    if (RoomEnemyController* enemies = RoomEnemyController::Instance()) {
        enemies->EnemyRegistered.Add(this, [this](Enemy& enemy) {
            if (Damageable* health = enemy.GetDamageable()) {
                Watch(*health);
            }
        });
    }
}

void HitConfirmationSoundController::Watch(Damageable& enemy) {
    // Unlike UnitSoundController, this does not check the remaining life, so a blow that raises
    // both Damaged and Died is heard as a hit and as a kill.
    enemy.Damaged.Add(this, [this](Damageable&, float) { _hit.Play2D(); });
    enemy.Died.Add(this, [this](Damageable&) {
        _killConfirm.Play2D();
        _zombieDeathSound.Play2D();
    });
}

// Nothing to configure: the click pack is shared by all controls and comes from CreativeAccess.
void ClickSoundController::Describe(Fields<ClickSoundController>& /*fields*/) {}

// Exactly one source is wired, tried in the order Button, Toggle, plain tap. An object with both a
// Button and a Toggle follows only the Button, so one press does not click twice.
void ClickSoundController::Awake() {
    SceneObject& object = GetSceneObject();
    if (Button* button = object.GetComponent<Button>()) {
        button->Clicked.Add(this, [this] { PlayClick(); });
    } else if (Toggle* toggle = object.GetComponent<Toggle>()) {
        // The new value is ignored: switching on and switching off sound the same.
        toggle->ValueChanged.Add(this, [this](bool) { PlayClick(); });
    } else {
        _usePointerClickEvent = true;
        // Objects with neither control need a component that receives pointer clicks. An existing
        // ClickSoundTap is reused, otherwise one is added.
        ClickSoundTap* tap = object.GetComponent<ClickSoundTap>();
        if (tap == nullptr) {
            tap = &object.AddComponent<ClickSoundTap>();
        }
        tap->Tapped.Add(this, [this] { PlayClick(); });
    }
}

// Passes the click on as an event without its details, as the listener needs only the fact of the
// tap.
void ClickSoundTap::OnPointerClick(const PointerEvent& /*event*/) {
    Tapped.Raise();
}

void ClickSoundController::PlayClick() const {
    CreativeAccess::Instance().UiClickAudioPack().Play2D();
}

}  // namespace rotfang
