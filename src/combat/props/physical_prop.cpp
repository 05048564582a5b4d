/*
 * Pushes loose props when bullets or units strike them, and runs the barrel's path from damage to
 * blast. Awake caches the sibling components and registers the prop as a hittable; OnDestroy takes
 * it out again. For a barrel, damage reports drive smoke, tint and a timed warning, while a death
 * report skips the warning. Both ways end in the Explode routine, and the handlers share its
 * routine id and the exploded flag so that one barrel gives one blast.
 */
#include "combat/props/physical_prop.hpp"

#include "combat/damage/damage_controller.hpp"
#include "combat/damage/explosion_controller.hpp"
#include "combat/damage/hittable_controller.hpp"
#include "combat/health/damageable.hpp"
#include "combat/traps/game_fx_type.hpp"
#include "combat/traps/trap_effects.hpp"
#include "combat/units/layers.hpp"
#include "engine/core/run_long.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/collision.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/scene/lifecycle.hpp"
#include "engine/scene/scene_object.hpp"
#include "mission_ui/game_fx/base_game_effect.hpp"
#include "mission_ui/game_fx/game_fx_provider.hpp"
#include "missions/difficulty/game_difficulty_controller.hpp"
#include "toolkit/core/safe_invoke.hpp"
#include "toolkit/sound/one_shot_audio_source.hpp"

namespace rotfang {

namespace {

// RunLong is asked by type alone, so this named wrapper keeps the barrel event apart from any
// other event with the same signature.
struct BarrelEvents {
    Event<ExplodingBarrel&> exploded;
};

}  // namespace

void PhysicalProp::Describe(Fields<PhysicalProp>& fields) {
    fields.Add("fireHitMagnitudeMultiplier", &PhysicalProp::_fireHitMagnitudeMultiplier);
    fields.Add("magnitudeMultiplier", &PhysicalProp::_magnitudeMultiplier);
    fields.Bounded("explosionForceRadius", &PhysicalProp::_explosionForceRadius, 0.0f, 1000.0f);
    fields.Add("upwardModifier", &PhysicalProp::_upwardModifier);
}

void PhysicalProp::Awake() {
    if (Rigidbody* body = GetComponent<Rigidbody>()) {
        _rigidbody = *body;
    }
    if (Damageable* health = GetComponent<Damageable>()) {
        _damageable = *health;
    }
    if (CapsuleCollider* capsule = GetComponent<CapsuleCollider>()) {
        _collider = *capsule;
    }
    // Registration comes last, when the references that the IHittable getters return are already
    // filled.
    Created();
}

void PhysicalProp::OnDestroy() {
    Destroyed();
}

void PhysicalProp::Created() {
    if (HittableController* registry = HittableController::Instance()) {
        registry->RegisterHittable(*this);
    }
}

void PhysicalProp::Destroyed() {
    if (HittableController* registry = HittableController::UnsafeInstance()) {
        registry->UnregisterHittable(*this);
    }
}

// A prop without a Rigidbody ignores the push. With a unit-length forward, a pushback force of 4
// and a multiplier of 1.5 give an impulse of 6.
void PhysicalProp::Push(const ProjectileHit& projectile) {
    if (Rigidbody* body = _rigidbody.Get()) {
        body->AddForce(projectile.forward * projectile.pushbackForce * _fireHitMagnitudeMultiplier, ForceMode::Impulse);
    }
}

void PhysicalProp::GotHitBy(const ProjectileHit& projectile) {
    Push(projectile);
}

void PhysicalProp::OnCollisionEnter(const Collision& collision) {
    Rigidbody* body = _rigidbody.Get();
    if (body == nullptr || collision.collider == nullptr || collision.contacts.empty()) {
        return;
    }
    if ((LayerBit(collision.collider->GetSceneObject().Layer()) & Masks::AllUnits) == 0) {
        return;
    }
    const float magnitude = glm::length(collision.impulse);
    // The kick grows with the collision: an impulse of length 2 and the default multiplier of 20
    // give 40, centred on the first contact point. The check for empty contacts above keeps
    // front() valid.
    body->AddExplosionForce(_magnitudeMultiplier * magnitude, collision.contacts.front().point, _explosionForceRadius,
                            _upwardModifier, ForceMode::Force);
}

void ExplodingBarrel::Describe(Fields<ExplodingBarrel>& fields) {
    fields.Inherit<PhysicalProp>();
    fields.Add("hitSfx", &ExplodingBarrel::_hitSfx);
    fields.Add("explodeSfx", &ExplodingBarrel::_explodeSfx);
    fields.Add("warningSfx", &ExplodingBarrel::_warningSfx);
    fields.Add("smokeFx", &ExplodingBarrel::_smokeFx);
    fields.Bounded("explosionRange", &ExplodingBarrel::_explosionRange, 0.0f, 1000.0f);
    fields.Bounded("damage", &ExplodingBarrel::_damage, 0.0f, 100000.0f);
    fields.Bounded("explosionTime", &ExplodingBarrel::_explosionTime, 0.0f, 60.0f);
    fields.Add("pushbackForce", &ExplodingBarrel::_pushbackForce);
    fields.Bounded("smokeDisplayHealthRatio", &ExplodingBarrel::_smokeDisplayHealthRatio, 0.0f, 1.0f);
    fields.Bounded("autoDeathHealthRatio", &ExplodingBarrel::_autoDeathHealthRatio, 0.0f, 1.0f);
}

Event<ExplodingBarrel&>& ExplodingBarrel::BarrelExploded() {
    return RunLong<BarrelEvents>().exploded;
}

void ExplodingBarrel::Awake() {
    PhysicalProp::Awake();
    Damageable* health = GetComponent<Damageable>();
    // A barrel without health remains a pushable prop, but nothing here can then start its blast.
    if (health == nullptr) {
        Log::Error("The barrel {} has no Damageable", GetSceneObject().ToString());
    } else {
        _ownDamageable = *health;
        // The listener id is kept so that Explode can remove just this death handler.
        _diedListener = health->Died.Add(this, &ExplodingBarrel::OnDied);
        health->Damaged.Add(this, &ExplodingBarrel::OnDamaged);
    }
    if (IRendererTint* tint = GetComponent<IRendererTint>()) {
        _flickeringRenderers = *tint;
    }
}

// Destruction can come in the middle of a warning, so the range marker and the sound are released
// here as well.
void ExplodingBarrel::OnDestroy() {
    StopRangeWarning();
    if (OneShotAudioSource* warning = _warningSfxInstance.Get()) {
        warning->Recycle();
    }
    PhysicalProp::OnDestroy();
}

void ExplodingBarrel::GotHitBy(const ProjectileHit& projectile) {
    Push(projectile);
    DamageController::Damage(this, projectile.damage, projectile.isCritical, projectile.damageFalloff01,
                             DamageType::Regular);
}

// With an explosionTime of 1, a modifier of 0.5 gives 1.5 seconds and -0.25 gives 0.75; without a
// difficulty controller the authored time stands.
float ExplodingBarrel::WarningTime() const {
    const GameDifficultyController* difficulty = GameDifficultyController::Instance();
    return _explosionTime * (1 + (difficulty != nullptr ? difficulty->GetAttackSpeedModifier() : 0.0f));
}

bool ExplodingBarrel::IsSmoking() const {
    const ParticleSystem* smoke = _smokeFx.Get();
    return smoke != nullptr && smoke->IsPlaying();
}

void ExplodingBarrel::OnDamaged(Damageable& damageable, float /*damageAmount*/) {
    const Vec3 position = GetTransform().Position();
    _hitSfx.Play(position);
    const float ratio = damageable.LifeRatio();
    if (ratio <= _smokeDisplayHealthRatio) {
        if (ParticleSystem* smoke = _smokeFx.Get(); smoke != nullptr && !smoke->IsPlaying()) {
            smoke->Play();
        }
    }
    // One heavy hit can start smoke and warning together: with the defaults, falling from full
    // life to 0.2 does both. The routine id stops further hits from starting a second warning, and
    // the flag covers hits that land once the blast has begun.
    if (ratio <= _autoDeathHealthRatio) {
        if (_explosionRoutine == 0 && !_exploded) {
            _explosionRoutine = StartRoutine(Explode(true));
        }
    } else if (IRendererTint* tint = _flickeringRenderers.Get()) {
        // Less life means more red: at a ratio of 0.6 the tint is 60 percent of the way from red
        // to white.
        tint->SetColor(Lerp(Color::Red, Color::White, ratio));
    }
}

// A death during the warning cancels the waiting routine and starts a second one that goes
// straight to the blast. The cancelled routine leaves its sound and range marker behind for the
// new one to release.
void ExplodingBarrel::OnDied(Damageable& /*damageable*/) {
    if (_explosionRoutine != 0) {
        StopRoutine(_explosionRoutine);
        _explosionRoutine = 0;
    }
    if (!_exploded) {
        StartRoutine(Explode(false));
    }
}

void ExplodingBarrel::StopRangeWarning() {
    if (BaseGameEffect* range = _rangeFx.Get()) {
        // The reference is cleared first, so a second call finds nothing to stop. Detaching keeps
        // the effect from hanging under a barrel that is about to be destroyed.
        _rangeFx = Ref<BaseGameEffect>();
        range->SetParent(nullptr);
        range->Stop(true);
    }
}

// With playWarning false the path has no co_yield, so the blast runs through without a wait.
Routine ExplodingBarrel::Explode(bool playWarning) {
    const Vec3 position = GetTransform().Position();
    GameFxProvider* effects = GameFxProvider::Instance();
    if (playWarning) {
        const float warning = WarningTime();
        if (OneShotAudioSource* sound = _warningSfx.Play(position, warning)) {
            _warningSfxInstance = *sound;
        }
        if (BaseGameEffect* range =
                effects != nullptr ? effects->GetFxInstance(GameFxType::RangeWarningIndicator) : nullptr) {
            range->Scale(_explosionRange).SetParent(&GetTransform()).Play(position + Vec3{0, WarningHeight, 0});
            _rangeFx = *range;
        }
        if (ITimeIndication* flasher = GetComponent<ITimeIndication>()) {
            co_yield flasher->Flash(warning);
        } else {
            co_yield Seconds{warning};
        }
        StopRangeWarning();
    }
    // This runs without a warning too, since a cancelled one may have left its sound playing.
    // Clearing the reference keeps OnDestroy from recycling the same instance again.
    if (OneShotAudioSource* sound = _warningSfxInstance.Get()) {
        _warningSfxInstance = Ref<OneShotAudioSource>();
        sound->Recycle();
    }
    // From here on a death, during the blast or after it, starts no other.
    _exploded = true;
    _explosionRoutine = 0;
    if (Damageable* health = _ownDamageable.Get()) {
        // The Damaged listener stays attached; the flag set above keeps it from starting another
        // warning.
        health->Died.Remove(_diedListener);
    }
    // The position is read again because the barrel can be pushed along during the warning.
    const Vec3 centre = GetTransform().Position();
    _explodeSfx.Play(centre);
    if (effects != nullptr) {
        if (BaseGameEffect* blast = effects->GetFxInstance(GameFxType::Explosion)) {
            blast->Scale(_explosionRange).Play(centre);
        }
        if (BaseGameEffect* parts = effects->GetFxInstance(GameFxType::BarrelParts)) {
            parts->Play(centre + Vec3{0, PartsHeight, 0});
        }
    }
    StopRangeWarning();
    // Listeners hear of this barrel before its blast is dealt out to others.
    SafeInvoke(BarrelExploded(), *this);
    // The object goes at the end of the frame, so the blast below still finds the barrel where it was.
    Destroy(GetSceneObject());
    const GameDifficultyController* difficulty = GameDifficultyController::Instance();
    // An authored damage of 15 with a modifier of 0.2 goes into the blast as 18.
    const float damage = _damage * (1 + (difficulty != nullptr ? difficulty->GetAttackDamageModifier() : 0.0f));
    ExplosionController::Explode(centre, _explosionRange, damage, Masks::BarrelExplosion, false, nullptr,
                                 _pushbackForce, BlastFalloffStart, DamageType::ExplosiveBarrel);
}

}  // namespace rotfang
