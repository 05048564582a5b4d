/*
 * Drives the player: in a physics step the joystick either moves the unit or, while it stands
 * still, lets it fire at the current target. A repeating search picks that target among the living
 * enemies, and the target's death starts a new search at once. Incoming damage passes a near-death
 * guard and the armour, and a hit grants a moment of invincibility spent on another physics layer.
 * After the start the weapon choice is offered; its completion applies the meta perks. An equipped
 * weapon brings its level bonuses, which come off before the next weapon's go on.
 */
#include "combat/units/player.hpp"

#include "combat/health/damageable.hpp"
#include "combat/pickups/items.hpp"
#include "combat/timing/cooldown.hpp"
#include "combat/units/layers.hpp"
#include "combat/units/player_camera_controller.hpp"
#include "combat/weapons/ammo_based_weapon.hpp"
#include "combat/weapons/base_weapon.hpp"
#include "combat/weapons/projectile_weapon.hpp"
#include "data/catalogues/meta_perk_metadata.hpp"
#include "data/catalogues/metadata_controller.hpp"
#include "data/catalogues/progression_item_metadata.hpp"
#include "data/record/player_state_controller.hpp"
#include "enemies/units/enemy.hpp"
#include "engine/animation/virtual_camera.hpp"
#include "engine/core/run_long.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/joystick.hpp"
#include "mission_ui/damage_numbers/damage_indicator_controller.hpp"
#include "mission_ui/interface/game_ui_controller.hpp"
#include "mission_ui/interface/player_joystick.hpp"
#include "mission_ui/pickers/pickers.hpp"
#include "missions/enemies/room_enemy_controller.hpp"
#include "missions/pickers/picker_draws.hpp"
#include "missions/special_rooms/gun_store_controller.hpp"
#include "services/analytics/game_signals.hpp"
#include "toolkit/core/safe_invoke.hpp"

#include <algorithm>

namespace rotfang {

namespace {

/// Seconds between looks at a gun store that is still talking.
constexpr float StoreWaitStep = 0.5f;

}  // namespace

namespace {

// The slot behind Instance(): AwakeInternal fills it and OnDestroy empties it, so it reads as null
// between two players.
Ref<Player>& CurrentPlayer() {
    return RunLong<Ref<Player>>();
}

}  // namespace

void Player::Describe(Fields<Player>& fields) {
    fields.Inherit<Humanoid>();
    fields.Add("hitInvinsibilityTime", &Player::_hitInvinsibilityTime);
    fields.Add("damageShakeForce", &Player::_damageShakeForce);
    fields.Add("itemCollectShakeForce", &Player::_itemCollectShakeForce);
    fields.Add("nearDeathGuard", &Player::_nearDeathGuard);
    fields.Add("explodingProjectileUpgradeTemplate", &Player::_explodingProjectileUpgradeTemplate);
    fields.Add("playerMovementMarker", &Player::_playerMovementMarker);
    fields.Add("movementMarkerMaxDistance", &Player::_movementMarkerMaxDistance);
    fields.Add("movementParticleSystem", &Player::_movementParticleSystem);
    fields.Add("weaponPushbackForceMultiplier", &Player::_weaponPushbackForceMultiplier);
    fields.Add("forceMode", &Player::_forceMode);
}

Player* Player::Instance() {
    return CurrentPlayer().Get();
}

void Player::AssertSetupValidity() {
    Humanoid::AssertSetupValidity();
}

void Player::OnDestroy() {
    Humanoid::OnDestroy();
    // A newer player may have taken the slot before this one is destroyed; its entry has to stay.
    if (CurrentPlayer().Get() == this) {
        CurrentPlayer().Reset();
    }
}

void Player::OnEnable() {
    // The search is a routine, and routines end when the object is switched off (a boss's entrance hides
    // every unit): it starts again each time the player comes back.
    InvokeRepeating([this] { FindTarget(); }, FindTargetInterval, FindTargetInterval);
}

void Player::AwakeInternal() {
    Humanoid::AwakeInternal();
    CurrentPlayer() = *this;
    if (Damageable* health = GetDamageable()) {
        health->Damaged.Add(this, &Player::OnDamaged);
    }
    _legacyImpulseSource = GetComponent<ImpulseSource>();
    FiredWeapon.Add(this, &Player::OnFiredWeapon);
    StatController().StatUpgraded.Add(this, &Player::OnPlayerStatUpgraded);
    // The two modifiers agree in either order: armour turns a hit into 0, which the guard passes
    // on unchanged for a living player, and a hit the guard has reduced is still swallowed whole
    // by armour.
    AddDamageModifier([this](float damage) { return DeathGuardModifier(damage); }, this);
    AddDamageModifier([this](float damage) { return ArmorDamageModifier(damage); }, this);
}

void Player::StartInternal() {
    Humanoid::StartInternal();
    if (PlayerJoystick* holder = PlayerJoystick::Instance()) {
        if (Joystick* joystick = holder->GetJoystick()) {
            joystick->SetSensitivity(PlayerStateController::GetState().Settings().Sensitivity());
        }
    }
    // From here on an equipped weapon gets its level bonuses through this handler; one put in hand
    // earlier does not pass through it.
    EquippedNewWeapon.Add(this, &Player::OnEquippedNewWeapon);
    StartRoutine(ShowWeaponSelection());
}

Event<Player&>& Player::PickedStartingWeapon() {
    // The local struct gives the event a type of its own, so that it does not share its slot with
    // another Event<Player&> kept by RunLong.
    struct Signal {
        Event<Player&> event;
    };
    return RunLong<Signal>().event;
}

Routine Player::ShowWeaponSelection() {
    // The interface wires itself up in the same frame as the player starts.
    co_yield NextFrame{};
    if (GameUiController::UnsafeInstance() == nullptr) {
        co_return;  // the tutorial and the test ranges hand out their own weapons
    }
    // A gun store's own scene plays out before the offer; without one the room gets half a second.
    if (GunStoreController::UnsafeInstance() == nullptr) {
        co_yield Seconds{StoreWaitStep};
    }
    // The store is looked up again after each wait, because it may have gone in the meantime; a
    // missing store ends the loop just as a finished one does.
    for (const GunStoreController* store = GunStoreController::UnsafeInstance();
         store != nullptr && !store->IsFinished(); store = GunStoreController::UnsafeInstance()) {
        co_yield Seconds{StoreWaitStep};
    }
    // Fetched only now, after the waits, since an interface seen before them may no longer exist.
    GameUiController* root = GameUiController::UnsafeInstance();
    WeaponPickerScreen* picker = root != nullptr ? root->WeaponPicker() : nullptr;
    if (picker == nullptr) {
        co_return;
    }
    // An empty result means that no choice was opened; then neither the bonuses nor the two
    // signals follow.
    if (std::optional<Promise<>> opening = picker->DisplayMissionWeapons()) {
        opening->Then(this, [this] {
            // The bonuses go on before the signals, so listeners meet a player whose stats and
            // armour are already raised.
            ApplyMetaBonuses();
            SafeInvoke(PickedStartingWeapon(), *this);
            SafeInvoke(GameSignals::PickedStartingWeapon());
        });
    }
}

void Player::ApplyMetaBonuses() {
    for (const MetaPerkEffect& effect : PlayerStateController::GetState().MetaPerks().StatEffects()) {
        if (const MetaPerkMetadata* perk = MetadataController::GetMetaPerkMetadata(effect.perk)) {
            StatController().ModifyStat(perk->Stat(), effect.amount);
        }
    }
    // Read after the loop, because a perk applied there may itself raise StartingArmor. The cast
    // drops the fraction: 2.9 gives 2 points.
    AddArmor(static_cast<int>(StatController().GetStatModifier(StatType::StartingArmor)));
    TryGiveStartingAbility();
}

void Player::TryGiveStartingAbility() {
    constexpr int StartingAbilitySlots = 3;
    GameUiController* root = GameUiController::UnsafeInstance();
    // This also depends on the perks applied before it: without a positive StartingUpgrade no
    // ability is offered.
    if (root == nullptr || StatController().GetStatModifier(StatType::StartingUpgrade) <= 0) {
        return;
    }
    root->ShowAbilityPickerScreen(RandomAbilityPicker::PickRandomAbilities(this, false, StartingAbilitySlots),
                                  "Starting ability perk!");
}

// A missing or disabled joystick reads as zero, the same as a stick at rest.
Vec2 Player::JoystickAxes() const {
    if (PlayerJoystick* holder = PlayerJoystick::Instance()) {
        if (const Joystick* joystick = holder->GetJoystick(); joystick != nullptr && joystick->Enabled()) {
            return joystick->Direction();
        }
    }
    return Vec2{0};
}

void Player::FixedUpdateInternal() {
    if (BusyTime() > 0 || !GetDamageable()->IsAlive()) {
        return;
    }
    const Vec2 axes = JoystickAxes();
    Vec3 direction{axes.x, 0, axes.y};
    // Only longer input is cut to length 1: (1, 1) becomes about (0.71, 0.71), while (0.3, 0.4)
    // keeps its length of 0.5, so a half-pushed stick stays a half push.
    if (glm::length(direction) > 1) {
        direction = Normalized(direction);
    }
    // Taken before Move, which may change the answer; the comparison below starts the particles
    // only on the step from standing to moving.
    const bool wasMoving = IsMoving();

    // Asked before the branch on movement, so an empty clip reloads while walking as well as while
    // standing.
    TryReload(true);
    Move(direction);

    if (!IsMoving()) {
        if (_playerMovementMarker) {
            _playerMovementMarker->SetActive(false);
        }
        TryFire();
        return;
    }
    if (!wasMoving && _movementParticleSystem) {
        _movementParticleSystem->Play(true);
    }
    if (_playerMovementMarker) {
        _playerMovementMarker->SetActive(true);
        // The marker shows the strength of the push too: with a maximum distance of 2, an input of
        // length 0.5 puts it 1 away from the player.
        _playerMovementMarker->GetTransform().SetPosition(
            GetTransform().Position() +
            Vec3{direction.x * _movementMarkerMaxDistance, MarkerHeight, direction.z * _movementMarkerMaxDistance});
    }
    // After a stop the first shot comes no sooner than about half a cooldown later.
    BaseWeapon* weapon = EquippedWeapon();
    auto* clipWeapon = dynamic_cast<AmmoBasedWeapon*>(weapon);
    const bool isMelee =
        weapon != nullptr && (weapon->Type() == WeaponType::Melee || weapon->Type() == WeaponType::HeavyMelee);
    // This runs on each moving step, so the wait counts from the last of them. A clip weapon
    // without ammo is left out, as is a weapon that is neither melee nor clip-fed; their cooldowns
    // run on untouched.
    if (weapon != nullptr && weapon->GetCooldown() != nullptr &&
        (isMelee || (clipWeapon != nullptr && clipWeapon->HasAmmo()))) {
        weapon->GetCooldown()->Restart(StopCooldownRatio);
    }
}

// A room's list is final even when it is empty: the scene is searched only when there is no room
// controller.
std::vector<BaseUnit*> Player::LiveEnemies() const {
    std::vector<BaseUnit*> enemies;
    if (const RoomEnemyController* room = RoomEnemyController::Instance()) {
        for (const Ref<Enemy>& enemy : room->LiveEnemies()) {
            if (enemy) {
                enemies.push_back(enemy.Get());
            }
        }
        return enemies;
    }
    // Without a room (a test range) every enemy unit of the scene counts.
    const Scene* scene = GetSceneObject().GetScene();
    if (scene == nullptr) {
        return enemies;
    }
    for (BaseUnit* unit : scene->FindAll<BaseUnit>()) {
        if (unit->IsEnemy() && !unit->IsDestroyed()) {
            enemies.push_back(unit);
        }
    }
    return enemies;
}

void Player::FindTarget() {
    BaseWeapon* weapon = EquippedWeapon();
    if (!GetSceneObject().ActiveInHierarchy() || weapon == nullptr) {
        return;
    }
    BaseUnit* current = Target();
    // A standing player stays on a target that can still be hit, even if another enemy comes
    // nearer. While moving, each search chooses afresh.
    if (current != nullptr && !IsMoving() && !current->IsInvincible() && HasLineOfFire(*current)) {
        return;
    }

    const Vec3 from = weapon->FirePosition().Position();
    BaseUnit* best = nullptr;
    float bestDistance = 0;
    bool bestHasLine = false;
    for (BaseUnit* enemy : LiveEnemies()) {
        const Damageable* health = enemy->GetDamageable();
        const CapsuleCollider* collider = enemy->GetCollider();
        const bool colliderCounts = collider != nullptr && (collider->Enabled() || collider->IsTrigger());
        if (health == nullptr || !health->IsAlive() || !colliderCounts || enemy->IsInvincible()) {
            continue;
        }
        const Vec3 offset = enemy->GetTransform().Position() - from;
        // The squared distance is enough for comparing and saves a root: an offset of (3, 0, 4)
        // counts as 25.
        const float distance = glm::dot(offset, offset);
        // Nothing farther than a choice with a clear shot can win, so the ray test is spared here.
        if (best != nullptr && bestHasLine && bestDistance < distance) {
            continue;
        }
        const bool hasLine = HasLineOfFire(*enemy);
        // One without a clear shot never replaces one chosen already.
        if (hasLine || best == nullptr) {
            best = enemy;
            bestDistance = distance;
            bestHasLine = hasLine;
        }
    }

    // Leaving here keeps the death handler from being added twice to the same enemy.
    if (best == current) {
        return;
    }
    if (best != nullptr) {
        // The loop accepts only enemies with a Damageable, so this needs no null check.
        best->GetDamageable()->Died.Add(this, &Player::OnTargetedEnemyDied);
    }
    if (current != nullptr) {
        if (Damageable* health = current->GetDamageable()) {
            health->Died.Remove(this, &Player::OnTargetedEnemyDied);
        }
    }
    // May be null, when no enemy qualified; the old target is then dropped.
    SetTarget(best);
}

bool Player::HasLineOfFire(BaseUnit& target) {
    BaseWeapon* weapon = EquippedWeapon();
    if (weapon == nullptr) {
        return false;
    }
    // Such a weapon counts every enemy as reachable, so for it the search comes down to the
    // nearest.
    if (!weapon->CheckForLineOfFire()) {
        return true;
    }
    const Vec3 origin = weapon->FirePosition().Position();
    RaycastHit hit;
    if (!Physics::Raycast(origin, target.GetTransform().Position() - origin, hit, Physics::Infinity,
                          Masks::PlayerBulletBlockers)) {
        return false;
    }
    // The ray stops at the first blocker, which must sit on the target's own object. A wall in
    // between, or another enemy standing in front, therefore means no line.
    return hit.collider != nullptr && &hit.collider->GetSceneObject() == &target.GetSceneObject();
}

void Player::OnTargetedEnemyDied(Damageable& damageable) {
    damageable.Died.Remove(this, &Player::OnTargetedEnemyDied);
    // Cleared before the search, so that FindTarget sees no current target and neither keeps the
    // dead enemy nor unsubscribes from it again.
    SetTarget(nullptr);
    FindTarget();
}

float Player::DeathGuardModifier(float damage) {
    const Damageable* health = GetDamageable();
    if (health == nullptr) {
        return damage;
    }
    // Only a killing hit is reduced, and only while the life ratio is above the guard. With a
    // starting life of 100, a guard of 0.1 and 40 life left, a hit of 50 becomes 40 - 10 = 30 and
    // leaves 10. At or below the guard a killing hit passes unchanged.
    if (health->LifeRatio() > _nearDeathGuard && damage >= health->CurrentLife()) {
        // Never below 1: a player down to its last point of life still dies.
        return std::max(health->CurrentLife() - health->StartingLife() * _nearDeathGuard, 1.0f);
    }
    return damage;
}

// One point of armour swallows one hit whole, whatever its size. The call spends the point and
// grants invincibility, so it must run once per real hit and never just to preview damage.
float Player::ArmorDamageModifier(float currentDamage) {
    if (_armor <= 0) {
        return currentDamage;
    }
    BaseUnit::SetInvincible(_hitInvinsibilityTime);
    if (DamageIndicatorController* numbers = DamageIndicatorController::Instance()) {
        numbers->Display(GetTransform(), "ARMOR BLOCK", DamageDisplayType::Armor, 1);
    }
    --_armor;
    SafeInvoke(ArmorChanged, _armor);
    return 0;
}

// Adds up to MaxArmor and drops the rest; zero and negative amounts do nothing, so armour cannot
// be taken away here. Listeners are told even when the cap left the number as it was.
void Player::AddArmor(int amount) {
    if (amount <= 0) {
        return;
    }
    _armor = std::min(_armor + amount, MaxArmor);
    SafeInvoke(ArmorChanged, _armor);
}

void Player::OnDamaged(Damageable& /*damageable*/, float /*amount*/) {
    BaseUnit::SetInvincible(_hitInvinsibilityTime);
    GenerateScreenShake(_damageShakeForce);
}

// Ties invincibility to the PlayerNoClip layer for the same time. That layer is in neither
// Masks::AllUnits nor Masks::EnemyBulletBlockers, so queries with those masks pass the player by.
void Player::SetInvincibleInternal(float time) {
    SetNoClip(time);
}

void Player::SetNoClip(float time) {
    // An earlier wait has to be stopped, or it would put the layer back too soon: with 2 seconds
    // begun at 0 and again at 1, the layer would return at 2 instead of 3. The latest call
    // decides, even if its time is shorter than what was left.
    if (_noClipRoutine != 0) {
        StopRoutine(_noClipRoutine);
        _noClipRoutine = 0;
    }
    GetSceneObject().SetLayer(Layers::PlayerNoClip);
    _noClipRoutine = StartRoutine(SetNoClipRoutine(time));
}

Routine Player::SetNoClipRoutine(float time) {
    co_yield rotfang::Seconds(time);
    GetSceneObject().SetLayer(Layers::Player);
    // Marks the wait as over, so the next SetNoClip does not stop a routine that has already
    // finished.
    _noClipRoutine = 0;
}

void Player::OnFiredWeapon(BaseWeapon& weapon) {
    const float shake = weapon.ScreenShakeForce();
    GenerateScreenShake(shake);
    if (Rigidbody* body = GetRigidbody()) {
        // The push against the facing direction grows with the square of the shake: 2 gives four
        // times the multiplier, 0.5 a quarter of it, and a weapon without shake does not push at
        // all.
        body->AddForce(-GetTransform().Forward() * shake * shake * _weaponPushbackForceMultiplier, _forceMode);
    }
}

// The impulse source serves only where there is no camera controller, so one shake never plays
// through both.
void Player::GenerateScreenShake(float force) {
    if (PlayerCameraController* camera = PlayerCameraController::Instance()) {
        camera->AddShakeForce(force);
    } else if (_legacyImpulseSource) {
        _legacyImpulseSource->GenerateImpulse(force);
    }
}

void Player::OnEquippedNewWeapon(BaseWeapon* /*oldWeapon*/, BaseWeapon* newWeapon) {
    // The level bonuses come first, so an ExplodingBullets bonus among them already counts in the
    // check below.
    ApplyWeaponLevel(newWeapon);
    if (StatController().GetStatModifier(StatType::ExplodingBullets) > 0) {
        TryChangeWeaponToExplosiveProjectiles(newWeapon);
    }
}

// Covers the stat being gained with a weapon in hand; OnEquippedNewWeapon covers a weapon taken up
// after the stat was gained.
void Player::OnPlayerStatUpgraded(StatType stat, float /*value*/) {
    if (stat == StatType::ExplodingBullets) {
        TryChangeWeaponToExplosiveProjectiles(EquippedWeapon());
    }
}

void Player::TryChangeWeaponToExplosiveProjectiles(BaseWeapon* weapon) {
    // The cast gives null for a weapon of another kind and for no weapon at all, and both are left
    // as they are.
    auto* gun = dynamic_cast<ProjectileWeapon*>(weapon);
    Template* exploding = _explodingProjectileUpgradeTemplate.Get();
    if (gun != nullptr && exploding != nullptr) {
        gun->ExchangeProjectile(*exploding);
    }
}

void Player::ApplyWeaponLevel(BaseWeapon* newWeapon) {
    // The old bonuses come off before anything can return, so a weapon without metadata, or none,
    // leaves no bonus behind.
    ReduceWeaponFromLevel();
    const WeaponMetadata* metadata = newWeapon != nullptr ? newWeapon->Metadata() : nullptr;
    if (metadata == nullptr) {
        return;
    }
    const int level = PlayerStateController::GetState().GetWeaponState(metadata->Id()).Xp().Level;
    // Level 1 is the plain weapon and changes no stat; ReduceWeaponFromLevel tests the same bound,
    // so adding and removing stay in balance.
    if (level > 1) {
        StatController().ModifyStat(metadata->GetStatModifiersByLevel(level), 1);
    }
    // Both are kept because the recorded level may rise while the weapon is held: what went on at
    // level 3 has to come off at level 3, not at 4.
    _levelledMetadata = metadata;
    _levelledLevel = level;
}

void Player::ReduceWeaponFromLevel() {
    // The old weapon has been unbound already, so the bonuses come off by what was kept when they went on.
    if (_levelledMetadata != nullptr && _levelledLevel > 1) {
        StatController().ModifyStat(_levelledMetadata->GetStatModifiersByLevel(_levelledLevel), -1);
    }
    // Forgotten once taken off, so a second call subtracts nothing.
    _levelledMetadata = nullptr;
    _levelledLevel = 0;
}

// An item is handled as one kind at most, with the stat upgrade tested first; any other kind just
// plays its sound. Only consumables shake the screen.
void Player::PickUp(Item& item) {
    item.PlayCollectSound();
    if (auto* upgrade = dynamic_cast<StatUpgradeItem*>(&item)) {
        StatController().ModifyStat(upgrade->UpgradedStat(), upgrade->Amount());
    } else if (auto* consumable = dynamic_cast<ConsumableItem*>(&item)) {
        GenerateScreenShake(_itemCollectShakeForce);
        consumable->Consume();
    }
}

// Listeners learn that a touch happened, not which enemy it was.
void Player::TouchedBy(BaseUnit& /*enemy*/) {
    SafeInvoke(TouchedByZombie);
}

void Player::OnDied(Damageable& damageable) {
    Humanoid::OnDied(damageable);
    if (Rigidbody* body = GetRigidbody()) {
        // FixedUpdateInternal returns early for a dead player and no longer calls Move, so speed
        // left from the last step would go on carrying the body.
        body->SetVelocity(Vec3{0});
    }
}

}  // namespace rotfang
