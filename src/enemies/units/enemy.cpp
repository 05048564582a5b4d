/*
 * Runs an enemy from its first frame to its removal. Awake and start fetch the tree, the
 * navigation and the health bar, which later steps check for null before use. Collisions lead into
 * TouchPlayer, which sets the time that OnCollisionStay waits for. Emerge and OnDied each start a
 * routine that moves the body by tween while physics has let go of it.
 */
#include "enemies/units/enemy.hpp"

#include "combat/damage/damage_controller.hpp"
#include "combat/health/damageable.hpp"
#include "combat/units/navigation_unit.hpp"
#include "combat/units/player.hpp"
#include "enemies/core/player_link.hpp"
#include "engine/behaviour_tree/behaviour_tree.hpp"
#include "engine/core/log.hpp"
#include "engine/core/run_long.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/scene/application.hpp"
#include "engine/scene/lifecycle.hpp"
#include "engine/scene/scene_object.hpp"
#include "mission_ui/bars/unit_bar.hpp"
#include "mission_ui/game_fx/base_game_effect.hpp"
#include "mission_ui/game_fx/game_fx_provider.hpp"
#include "missions/enemies/room_enemy_controller.hpp"
#include "toolkit/core/safe_invoke.hpp"
#include "toolkit/tweens/fast_tween.hpp"

namespace rotfang {

namespace {
struct EnemyEvents {
    Event<Vec3, float> deathLoot;
};
}  // namespace

void Enemy::Describe(Fields<Enemy>& fields) {
    fields.Inherit<BaseUnit>();
    fields.Add("touchDamage", &Enemy::_touchDamage);
    fields.Add("touchPushbackForce", &Enemy::_touchPushbackForce);
    fields.Add("emergeTime", &Enemy::_emergeTime);
    fields.Add("shouldSpawnLootOnDeath", &Enemy::_shouldSpawnLootOnDeath);
    fields.Add("firingPoint", &Enemy::_firingPoint);
    fields.Add("spawnRarity", &Enemy::_spawnRarity);
}

Event<Vec3, float>& Enemy::ZombieDeathLootRequested() {
    return RunLong<EnemyEvents>().deathLoot;
}

void Enemy::AssertSetupValidity() {
    BaseUnit::AssertSetupValidity();
    // Exactly one tree is expected, because AwakeInternal takes a single one. A wrong count is
    // only logged, and the enemy still runs.
    const size_t trees = GetSceneObject().GetComponents<BehaviourTree>().size();
    if (trees != 1) {
        Log::Error("{} has {} behavior trees.", GetSceneObject().Name(), trees);
    }
}

void Enemy::AwakeInternal() {
    _tree = GetComponent<BehaviourTree>();
    UnitAnimator().UpdateEmergeAnimationTime(_emergeTime);
    // A tree that completes starts over, so the enemy doesn't fall idle after one pass.
    if (_tree) {
        _tree->SetRestartWhenComplete(true);
    }
    FacePlayer();
}

void Enemy::StartInternal() {
    _navigationUnit = GetComponent<NavigationUnit>();
    UnitBarFactory* bars = UnitBarFactory::Instance();
    Damageable* health = GetDamageable();
    if (bars != nullptr && health != nullptr) {
        const CapsuleCollider* capsule = GetCollider();
        // Over the body's top: its height when it stands, or its centre and radius when it lies along a
        // long body.
        constexpr int Upright = 1;
        // An upright capsule of height 2 puts the bar at 2; a lying one with its centre at 0.5 and
        // radius 0.5 puts it at 1. Without a capsule the offset stays zero.
        const float top = capsule == nullptr                ? 0
                          : capsule->Direction() == Upright ? capsule->Height()
                                                            : capsule->Center().y + capsule->Radius();
        const Vec3 offset = capsule != nullptr ? Vec3{0, top, capsule->Radius() * 0.5f} : Vec3{0};
        if (rotfang::UnitBar* bar = bars->Bind(*health, {0, 0}, offset)) {
            _unitBar = bar;
        }
    }
    // FacePlayer does nothing while there is no player, so this second call covers one that
    // appeared since Awake.
    FacePlayer();
}

void Enemy::FacePlayer() {
    BaseUnit* player = PlayerLink::Player();
    if (player == nullptr) {
        return;
    }
    const Vec3 toPlayer = Normalized(Flat(player->GetTransform().Position() - GetTransform().Position()));
    // No direction is left when the player is straight above or below, and the enemy then keeps
    // its heading.
    if (glm::length(toPlayer) > 0) {
        GetTransform().SetForward(toPlayer);
    }
}

void Enemy::FixedUpdateInternal() {
    BehaviourManager::Tick(_tree);
}

Transform& Enemy::FiringPoint() const {
    return _firingPoint ? _firingPoint->GetTransform() : GetTransform();
}

float Enemy::ScaledTouchDamage() {
    return static_cast<float>(_touchDamage) * StatController().GetStatModifier(StatType::AttackPower);
}

// A new contact doesn't wait for the lasting-touch time: it goes straight to TouchPlayer.
// Listeners of Collided hear of contacts with anything, before the player is singled out.
void Enemy::OnCollisionEnter(const Collision& collision) {
    SafeInvoke(Collided, collision);
    TouchPlayer(collision);
}

// After a bite at 10.0 the next time is 10.5, so contacts reported in between are ignored.
void Enemy::OnCollisionStay(const Collision& collision) {
    if (GameTime().FixedTime() >= _nextLastingTouchTime) {
        TouchPlayer(collision);
    }
}

void Enemy::TouchPlayer(const Collision& collision) {
    if (collision.collider == nullptr) {
        return;
    }
    BaseUnit* player = PlayerLink::Player();
    // The body's object is the unit's, wherever on it the collider sits.
    SceneObject& other =
        collision.rigidbody != nullptr ? collision.rigidbody->GetSceneObject() : collision.collider->GetSceneObject();
    if (player == nullptr || &player->GetSceneObject() != &other || IsDestroyed()) {
        return;
    }
    // An enemy whose scaled damage is zero neither notifies, hurts nor pushes the player.
    const float damage = ScaledTouchDamage();
    if (damage <= 0) {
        return;
    }
    // Set only once the contact is known to be a harmful one with the player, so brushing a wall
    // doesn't delay the next bite.
    _nextLastingTouchTime = GameTime().FixedTime() + LastingTouchInterval;
    if (Player* touched = other.GetComponent<Player>()) {
        touched->TouchedBy(*this);
    }
    SafeInvoke(PlayerLink::TouchedByZombie(), *this);
    DamageController::Damage(player, damage, false, 0, DamageType::Regular);
    if (Rigidbody* body = player->GetRigidbody()) {
        // The direction has length 1, so the default force of 5 and the multiplier of 2 give an
        // impulse of 10 at whatever distance.
        const Vec3 away = Normalized(player->GetTransform().Position() - GetTransform().Position());
        body->AddForce(away * _touchPushbackForce * PushbackMultiplier, ForceMode::Impulse);
    }
}

void Enemy::Emerge() {
    if (Rigidbody* body = GetRigidbody()) {
        body->SetDetectionMode(CollisionDetectionMode::Continuous);
        // While the body is kinematic, forces and gravity don't compete with the tween that sets
        // its position.
        body->SetKinematic(true);
    }
    DisableColliders();
    UnitAnimator().TriggerEmerge();
    // Turned before the routine starts, since the routine takes its end point from the forward
    // direction.
    GetTransform().SetRotation(Euler(0, static_cast<float>(SharedRandom().Range(0, 360)), 0));
    StartRoutine(AwakeAfterEmergance());
    // With an emerge time of 1 the slide takes 1 second and the enemy stays busy for 2.
    SetBusy(2 * _emergeTime);
}

// Slides the body one unit forward, then undoes what Emerge set up. The body gets the end position
// before it stops being kinematic, and the colliders come back last, once it stands there.
Routine Enemy::AwakeAfterEmergance() {
    const Vec3 from = GetTransform().Position();
    const Vec3 to = from + GetTransform().Forward();
    co_yield FastTween::Tween(from, to, _emergeTime, [this](Vec3 position) { GetTransform().SetPosition(position); });
    GetTransform().SetPosition(to);
    if (Rigidbody* body = GetRigidbody()) {
        body->SetPosition(to);
        body->SetKinematic(false);
        body->SetDetectionMode(CollisionDetectionMode::Continuous);
    }
    EnableColliders();
}

// Navigation is stopped and then disabled so that it doesn't walk the corpse. Loot is requested
// before the decay routine starts, so it drops where the enemy died and not where the body sinks.
void Enemy::OnDied(Damageable& damageable) {
    BaseUnit::OnDied(damageable);
    if (NavigationUnit* navigation = _navigationUnit.Get()) {
        navigation->Stop();
        navigation->SetEnabled(false);
    }
    TrySpawnDeathLoot();
    StartRoutine(DecayBody());
    if (GameFxProvider* effects = GameFxProvider::Instance()) {
        if (BaseGameEffect* marker = effects->GetFxInstance(GameFxType::DeathIndicator)) {
            marker->Scale(1).Play(CenterOfMass().Position());
        }
    }
}

void Enemy::StopNavigation() {
    if (NavigationUnit* navigation = _navigationUnit.Get()) {
        navigation->Stop();
    }
}

void Enemy::TrySpawnDeathLoot() {
    if (!_shouldSpawnLootOnDeath || _didSpawnDeathLoot) {
        return;
    }
    // Set before the event is raised, so a listener that leads back here can't cause a second
    // drop.
    _didSpawnDeathLoot = true;
    SafeInvoke(ZombieDeathLootRequested(), GetTransform().Position(), 1.0f);
}

// Waits, sinks the body and destroys the whole object. By default that is 5 seconds lying and 2
// sinking, so the object goes after about 7.
Routine Enemy::DecayBody() {
    float delay = DefaultBodyDecayDelayTime;
    float sinkTime = DefaultBodyDecayAnimationTime;
    if (const RoomEnemyController* spawner = RoomEnemyController::Instance()) {
        delay = spawner->BodyDecayDelayTime();
        sinkTime = spawner->BodyDecayAnimationTime();
    }
    co_yield Seconds{delay};
    if (Rigidbody* body = GetRigidbody()) {
        body->SetKinematic(true);
    }
    // Read after the delay, because the body may have been moved while it lay there.
    const Vec3 from = GetTransform().Position();
    co_yield FastTween::Tween(from, from - axis::Up * BodyDecayDepth, sinkTime,
                              [this](Vec3 position) { GetTransform().SetPosition(position); });
    Destroy(GetSceneObject());
}

void Enemy::ClearEventListeners() {
    BaseUnit::ClearEventListeners();
    // Only this enemy's own event is cleared; the loot event is shared by all enemies and keeps
    // its listeners.
    Collided.Clear();
}

}  // namespace rotfang
