/*
 * Picks positions for enemies and moves them by charging, jumping or teleporting, in routines that
 * run over many frames. While it runs, a step changes its enemy's movement, colliders,
 * invincibility or visibility, and has to undo that however it ends. A guard object inside the
 * routine therefore calls the step's ending method when the routine finishes or is dropped, and
 * the destructors abort a running routine before the members go. Jump and teleport ask a picker
 * for their target and take the zero vector to mean that there is none. Enemies are held through
 * Ref across waits, since they can vanish meanwhile.
 */
#include "enemies/actions/movement_steps.hpp"

#include "combat/health/damageable.hpp"
#include "combat/units/layers.hpp"
#include "enemies/actions/attack_steps.hpp"
#include "enemies/core/enemy_random.hpp"
#include "enemies/core/player_link.hpp"
#include "enemies/special/cover.hpp"
#include "enemies/special/trail_drop_unit.hpp"
#include "enemies/units/enemy.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/scene/content_system.hpp"
#include "engine/scene/lifecycle.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/template.hpp"
#include "missions/rooms/room_instance.hpp"
#include "missions/rooms/room_provider.hpp"
#include "toolkit/physics/collision_util.hpp"
#include "toolkit/tweens/fast_tween.hpp"

#include <algorithm>

namespace rotfang {

namespace movement_steps_detail {
std::optional<Bounds> CurrentRoomBounds() {
    RoomInstance* room = RoomProvider::CurrentRoom();
    if (room == nullptr) {
        return std::nullopt;
    }
    Bounds bounds = room->GetBounds();
    // The room's bounds are relative to the room, so its position is added: a local centre at x =
    // 1 in a room at x = 20 ends up at 21.
    bounds.center += room->GetTransform().Position();
    return bounds;
}

// The second argument matters only when there is no current room. If the search there finds
// nothing free, the flattened point itself is returned, so the result is not guaranteed to be
// unobstructed.
Vec3 FreeRoomPosition(float radius, Vec3 around) {
    if (RoomInstance* room = RoomProvider::CurrentRoom()) {
        return room->FindValidPosition(radius);
    }
    // Outside a mission's rooms (a test arena, the playtest stage): somewhere free nearby.
    return CollisionUtil::FindCollisionFreeRandomPosition(Flat(around), 8, radius, Masks::AllObstacles, 25)
        .value_or(Flat(around));
}

bool IsBlank(const std::string& text) {
    return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

// Null, destroyed and without health all count as not alive, so a pointer taken from a Ref can be
// passed in directly.
bool IsAlive(Enemy* enemy) {
    return enemy != nullptr && !enemy->IsDestroyed() && enemy->GetDamageable() != nullptr &&
           enemy->GetDamageable()->IsAlive();
}
}  // namespace movement_steps_detail

using movement_steps_detail::IsAlive;

void BaseTargetPositionPicker::Describe(Fields<BaseTargetPositionPicker>& fields) {
    fields.Bounded("maxPositionFindAttempts", &BaseTargetPositionPicker::_maxPositionFindAttempts, 1, 10000);
    fields.Add("checkForCollisions", &BaseTargetPositionPicker::_checkForCollisions);
    fields.Add("ensureInRoomBounds", &BaseTargetPositionPicker::_ensureInRoomBounds);
}

// Draws candidates until one passes, with the attempt limit bounding the work done in a single
// call. The zero vector returned on failure is also the signal to callers: jump and teleport
// compare against it and give up the move before changing anything on the enemy.
Vec3 BaseTargetPositionPicker::PickPosition(Enemy& enemy) {
    for (int attempt = 0; attempt < _maxPositionFindAttempts; ++attempt) {
        const Vec3 candidate = PickPositionInternal(enemy);
        if (IsPositionValid(enemy, candidate)) {
            return candidate;
        }
    }
    Log::Error("Failed to find position");
    return Vec3{0};
}

bool BaseTargetPositionPicker::IsPositionValid(Enemy& enemy, Vec3 position) const {
    if (_ensureInRoomBounds) {
        // Without a current room this test is passed over, not failed. Height is ignored and the
        // edges count as inside: with x from -5 to 5, a candidate at exactly 5 is accepted.
        if (const auto bounds = movement_steps_detail::CurrentRoomBounds()) {
            const Vec3 low = bounds->Min();
            const Vec3 high = bounds->Max();
            if (position.x < low.x || position.x > high.x || position.z < low.z || position.z > high.z) {
                return false;
            }
        }
    }
    if (_checkForCollisions) {
        // The sphere has the capsule's radius and is centred on the candidate itself. An enemy
        // without a capsule has no size to test, so its candidate is accepted.
        if (const CapsuleCollider* capsule = enemy.GetCollider()) {
            return !Physics::CheckSphere(position, capsule->Radius(), Masks::AllObstacles);
        }
    }
    return true;
}

void PlayerTargetPositionPicker::Describe(Fields<PlayerTargetPositionPicker>& fields) {
    fields.Inherit<BaseTargetPositionPicker>();
    fields.Add("maxPositionOffset", &PlayerTargetPositionPicker::_maxPositionOffset);
}

Vec3 PlayerTargetPositionPicker::PickPositionInternal(Enemy& /*enemy*/) {
    // Each call draws a new offset, which is what makes PickPosition's retries useful. Only x and
    // z are kept, so the candidate has the player's height and lies within _maxPositionOffset of
    // the player.
    const Vec3 offset = RandomInsideUnitSphere() * _maxPositionOffset;
    return PlayerLink::Position() + Vec3{offset.x, 0, offset.z};
}

void RandomTargetPositionPicker::Describe(Fields<RandomTargetPositionPicker>& fields) {
    fields.Inherit<BaseTargetPositionPicker>();
}

Vec3 RandomTargetPositionPicker::PickPositionInternal(Enemy& enemy) {
    const CapsuleCollider* capsule = enemy.GetCollider();
    // With collision checks off the search is given radius 0, so it does not reserve space for the
    // enemy's body.
    const float radius = _checkForCollisions && capsule != nullptr ? capsule->Radius() : 0;
    return movement_steps_detail::FreeRoomPosition(radius, enemy.GetTransform().Position());
}

void CoverPositionPicker::Describe(Fields<CoverPositionPicker>& fields) {
    fields.Inherit<BaseTargetPositionPicker>();
    fields.Add("scanRadius", &CoverPositionPicker::_scanRadius);
    fields.Add("averageCoverWeight", &CoverPositionPicker::_averageCoverWeight);
    fields.Add("distanceFromPlayerWeight", &CoverPositionPicker::_distanceFromPlayerWeight);
    fields.Add("distanceFromEnemyWeight", &CoverPositionPicker::_distanceFromEnemyWeight);
    fields.Add("neverSamePositionTwice", &CoverPositionPicker::_neverSamePositionTwice);
}

CoverPositionPicker::CoverPositionPicker() = default;
// Defined where cover.hpp is included, because destroying a unique_ptr needs the complete type of
// the object it holds.
CoverPositionPicker::~CoverPositionPicker() = default;

Vec3 CoverPositionPicker::PickPositionInternal(Enemy& enemy) {
    // The finder is built for the enemy of the first pick and reused from then on, so a picker
    // belongs to one enemy and must not be shared.
    if (_coverFinder == nullptr) {
        _coverFinder = std::make_unique<CoverFinder>(enemy, _distanceFromEnemyWeight, _distanceFromPlayerWeight,
                                                     _averageCoverWeight, _neverSamePositionTwice);
    }
    if (const AIWaypoint* cover = _coverFinder->FindCover(_scanRadius)) {
        return cover->Position;
    }
    // No cover within the scan radius still yields a candidate. Unlike the random picker, this
    // asks for the capsule's radius even when collision checks are off. Either result must still
    // pass IsPositionValid.
    const CapsuleCollider* capsule = enemy.GetCollider();
    return movement_steps_detail::FreeRoomPosition(capsule != nullptr ? capsule->Radius() : 0,
                                                   enemy.GetTransform().Position());
}

void ChargeActionData::Describe(Fields<ChargeActionData>& fields) {
    fields.Inherit<BaseAttackData>();
    fields.Add("chargeSpeedMultiplier", &ChargeActionData::_chargeSpeedMultiplier);
    fields.Add("chargeMaxTime", &ChargeActionData::_chargeMaxTime);
    fields.Add("tryActivateTrailDropWhileCharging", &ChargeActionData::_tryActivateTrailDropWhileCharging);
}

ChargeActionData::~ChargeActionData() {
    Abort();  // a run in progress ends while this step's members still stand
    // The Collided handler captures this step, so it must not stay registered once the step is
    // gone.
    if (Enemy* owner = Owner()) {
        owner->Collided.RemoveOwner(this);
    }
}

// The distance of a full, unobstructed charge: with movement speed 3, a stat modifier of 1, a
// charge multiplier of 2 and 1.5 seconds, it is 9.
float ChargeActionData::GetRange(Enemy& enemy) {
    return enemy.MovementSpeed() * enemy.StatController().GetStatModifier(StatType::MovementSpeed) *
           _chargeSpeedMultiplier * _chargeMaxTime;
}

void ChargeActionData::InitInternal(Enemy& enemy) {
    _trailUnit = enemy.GetSceneObject().GetComponent<TrailDropUnit>();
}

Routine ChargeActionData::PerformActionInternal(Enemy& enemy) {
    Ref<Enemy> charger(enemy);
    enemy.Move(Vec3{0});
    enemy.UnitAnimator().TriggerRun();
    // Clearing any earlier registration first leaves one handler for this step, so a contact is
    // reported to it once.
    enemy.Collided.RemoveOwner(this);
    enemy.Collided.Add(this, [this](const Collision& contact) { OnCollided(contact); });
    // Fixed at the start, so the charge runs straight and does not follow the player. The vector's
    // length carries the speed multiplier into Move.
    _direction = enemy.GetTransform().Forward() * _chargeSpeedMultiplier;
    _isCharging = true;
    _remainingChargeTime = _chargeMaxTime;
    // Remembers whether this run switched the trail on, so that EndCharge does not stop a trail it
    // never started.
    _trailStarted = _tryActivateTrailDropWhileCharging && _trailUnit;
    if (_trailStarted) {
        _trailUnit->StartDropping();
    }
    // Cut short or finished, the charge ends the same way: a dropped routine runs this guard.
    struct EndGuard {
        ChargeActionData* step;
        ~EndGuard() { step->EndCharge(); }
    } guard{this};
    // The charge ends when the time runs out, when OnCollided clears the flag or when the enemy is
    // gone. The Ref is tested after each yield, before it is used again. A maximum time of 0 skips
    // the loop, and the guard still ends the charge.
    while (_remainingChargeTime > 0 && _isCharging && charger) {
        _remainingChargeTime -= GameTime().DeltaTime();
        charger->Move(_direction);
        co_yield NextFrame{};
    }
}

// Reached through the guard, possibly after the enemy has been destroyed, so the owner is checked
// before anything of it is touched. Movement and animation are reset only on a living enemy, which
// leaves a dying one's animation alone.
void ChargeActionData::EndCharge() {
    _isCharging = false;
    Enemy* owner = Owner();
    if (owner == nullptr || owner->IsDestroyed()) {
        return;
    }
    owner->Collided.RemoveOwner(this);
    if (_trailStarted && _trailUnit) {
        _trailUnit->StopDropping();
    }
    _trailStarted = false;
    if (IsAlive(owner)) {
        owner->Move(Vec3{0});
        owner->UnitAnimator().TriggerStopRun();
    }
}

void ChargeActionData::OnCollided(const Collision& contact) {
    if (!_isCharging || contact.collider == nullptr) {
        return;
    }
    const int layer = contact.collider->GetSceneObject().Layer();
    // The player's projectiles and loose props do not stop a charge; a collider on any other layer
    // does.
    if (layer == Layers::PlayerProjectiles || layer == Layers::PhysicalProps) {
        return;
    }
    // Only the flag is cleared here. The loop sees it when the routine resumes, and the guard then
    // runs the full ending.
    _isCharging = false;
    if (Enemy* owner = Owner()) {
        if (Rigidbody* body = owner->GetRigidbody()) {
            // A small step back along the facing moves the body off whatever it ran into.
            body->MovePosition(body->Position() - owner->GetTransform().Forward() * 0.1f);
        }
    }
}

void JumpData::Describe(Fields<JumpData>& fields) {
    fields.Inherit<BaseActionData>();
    fields.Add("jumpSpeed", &JumpData::_jumpSpeed);
    fields.Add("triggerJumpAnimation", &JumpData::_triggerJumpAnimation);
    fields.Add("triggerLandAnimation", &JumpData::_triggerLandAnimation);
    fields.Bounded("landAnimationTriggerTime", &JumpData::_landAnimationTriggerTime, 0.0f, 1.0f);
    fields.Add("landingWarningIndicatorTemplate", &JumpData::_landingWarningIndicatorTemplate);
    fields.Add("positionPicker", &JumpData::_positionPicker);
    fields.Add("landActions", &JumpData::_landActions);
}

// Abort comes first, because dropping the routine normally lands the enemy through its guard. The
// flag then catches a flight that is still open, and since Land clears it, the enemy is not landed
// twice.
JumpData::~JumpData() {
    Abort();
    if (_inFlight) {
        Land();
    }
    if (Enemy* owner = _jumper.Get(); owner != nullptr && owner->GetDamageable() != nullptr) {
        owner->GetDamageable()->Died.RemoveOwner(this);
    }
}

// A missing picker is reported but not fatal: PerformActionInternal returns at once in that case.
void JumpData::AssertSetupValidity() {
    if (_positionPicker == nullptr) {
        Log::Error("A jump has no position picker");
    }
    for (const auto& action : _landActions) {
        if (action != nullptr) {
            action->AssertSetupValidity();
        }
    }
}

void JumpData::InitInternal(Enemy& enemy) {
    _jumper = enemy;
    if (_landingWarningIndicatorTemplate) {
        RoomInstance* room = RoomProvider::CurrentRoom();
        // The marker hangs under the room, or under the enemy's parent when there is no room, and
        // not under the enemy itself, which would carry it along during the flight.
        SceneObject* parent = room != nullptr ? &room->GetSceneObject() : enemy.GetSceneObject().Parent();
        SceneObject& marker =
            _landingWarningIndicatorTemplate->Instantiate(ContentSystem::Current().Assets(), {.parent = parent});
        // The marker is drawn one unit in radius, and is scaled to the ground that the landing hurts.
        if (const float radius = LandingHurtRadius(enemy); radius > 0) {
            marker.GetTransform().SetLocalScale(Vec3(radius));
        }
        marker.SetActive(false);
        _landIndicationInstance = marker;
        // As the marker is not a child of the enemy, it would not go away with it; the death
        // handler destroys it instead.
        if (Damageable* health = enemy.GetDamageable()) {
            health->Died.Add(this, [this](Damageable&) { OnOwnerDied(); });
        }
    }
    for (const auto& action : _landActions) {
        if (action != nullptr) {
            action->TryInit(enemy);
        }
    }
}

// The widest physical attack among the landing actions decides, and other kinds are ignored.
// Ranges of 2 and 3.5 give 3.5; with no such attack the result is 0 and the marker keeps its
// template's scale.
float JumpData::LandingHurtRadius(Enemy& enemy) const {
    float radius = 0;
    for (const auto& action : _landActions) {
        if (auto* hit = dynamic_cast<PhysicalAttackData*>(action.get())) {
            radius = std::max(radius, hit->GetRange(enemy));
        }
    }
    return radius;
}

void JumpData::OnOwnerDied() {
    if (SceneObject* marker = _landIndicationInstance.Get()) {
        Destroy(*marker);
    }
    // Dropping the reference makes later calls to JumpTo and Land skip the marker.
    _landIndicationInstance.Reset();
}

Routine JumpData::PerformActionInternal(Enemy& enemy) {
    if (_positionPicker == nullptr) {
        co_return;
    }
    const Vec3 target = _positionPicker->PickPosition(enemy);
    if (target == Vec3{0}) {
        co_return;
    }
    // This lasts until Land sets it back to 0, so every way out of the flight has to pass through
    // Land.
    enemy.SetInvincible(10000.0f);
    enemy.DisableColliders();
    if (Rigidbody* body = enemy.GetRigidbody()) {
        // Land undoes these two in the reverse order: first the body stops being kinematic, then
        // continuous detection returns. While kinematic, the body is placed by the flight and not
        // pushed by forces.
        body->SetDetectionMode(CollisionDetectionMode::Discrete);
        body->SetKinematic(true);
    }
    // Set before the first wait, along with the model's rest position, since Land relies on both
    // if the jump is cut short.
    _inFlight = true;
    _modelLocalStart = enemy.UnitAnimator().GetTransform().LocalPosition();
    co_yield JumpTo(enemy, target);
}

Routine JumpData::JumpTo(Enemy& enemy, Vec3 target) {
    Ref<Enemy> jumper(enemy);
    // Cut short in the air (the tree moved on, or the step went), the enemy comes down where it is.
    struct LandGuard {
        JumpData* step;
        ~LandGuard() {
            if (step->_inFlight) {
                step->Land();
            }
        }
    } guard{this};
    const Vec3 start = enemy.GetTransform().Position();
    const Vec3 delta = target - start;
    const float distance = glm::length(delta);
    if (distance > 0) {
        // Only the horizontal part turns the enemy. A purely vertical jump keeps the current
        // facing, as a zero vector cannot serve as a direction.
        enemy.GetTransform().SetForward(Flat(delta) == Vec3{0} ? enemy.GetTransform().Forward() : Flat(delta));
    }
    if (SceneObject* marker = _landIndicationInstance.Get()) {
        marker->GetTransform().SetPosition(target + axis::Up * 0.02f);
        marker->SetActive(true);
    }
    const float speed = _jumpSpeed * enemy.StatController().GetStatModifier(StatType::MovementSpeed);
    // Flight time grows with distance: 6 units at a jump speed of 4 and a modifier of 1.5 take 1
    // second. A speed of 0 gives time 0, which avoids the division and skips the wait below.
    const float time = speed > 0 ? distance / speed : 0;
    if (_triggerJumpAnimation) {
        enemy.UnitAnimator().TriggerJump();
    }
    const Vec3 modelStart = _modelLocalStart;
    const bool triggerLand = _triggerLandAnimation;
    const float landAt = _landAnimationTriggerTime;
    // The callback captures by value and could not change a plain bool; the shared flag lets it
    // record that the landing animation was triggered, so that happens once per jump.
    auto landed = std::make_shared<bool>(false);
    // The flight runs as the enemy's own routine, so the callback holds copies and a Ref and never
    // touches this step, which may go first. The handle is kept for Land to stop it.
    _flight = enemy.StartRoutine(FastTween::Tween(
        0.0f, 1.0f, time, [jumper, start, delta, distance, modelStart, triggerLand, landAt, landed](float u) {
            Enemy* live = jumper.Get();
            if (live == nullptr || live->IsDestroyed()) {
                return;
            }
            if (Rigidbody* body = live->GetRigidbody()) {
                body->SetPosition(start + delta * u);
            } else {
                live->GetTransform().SetPosition(start + delta * u);
            }
            // A straight rise and fall: 0 at the start, 0.5 at u = 0.25, 1 halfway and 0 at the
            // end. Multiplied by the distance, a 6 unit jump lifts the model 6 units at its peak,
            // while the body itself glides along the straight line to the target.
            const float h = u < 0.5f ? 2 * u : 1 - (u - 0.5f) * 2;
            Transform& model = live->UnitAnimator().GetTransform();
            if (&model != &live->GetTransform()) {  // a body without a model only glides
                model.SetLocalPosition(modelStart + axis::Up * (distance * h));
            }
            if (triggerLand && !*landed && u >= landAt) {
                *landed = true;
                live->UnitAnimator().TriggerLand();
            }
        }));
    if (time > 0) {
        co_yield Seconds{time};
    }
    if (!jumper || jumper->IsDestroyed()) {
        co_return;
    }
    // Landing comes before the landing actions, so they start with colliders restored and the
    // invincibility lifted. It also clears the flag, which leaves the guard nothing to do.
    Land();
    for (const auto& action : _landActions) {
        // Each action may take many frames, so the enemy is checked again before the next one.
        if (action != nullptr && jumper) {
            co_yield action->PerformAction(jumper);
        }
    }
}

// The shared ending for a finished jump, a dropped routine and the destructor. The flag is cleared
// first so that none of them repeats it. Marker, flight and model are put right even on a dead
// enemy; physics and vulnerability only on a living one.
void JumpData::Land() {
    _inFlight = false;
    if (SceneObject* marker = _landIndicationInstance.Get()) {
        marker->SetActive(false);
    }
    Enemy* enemy = _jumper.Get();
    if (enemy == nullptr || enemy->IsDestroyed()) {
        return;
    }
    if (_flight != 0) {
        enemy->StopRoutine(_flight);  // cut short, the glide ends where the enemy is
        _flight = 0;
    }
    if (Transform& model = enemy->UnitAnimator().GetTransform(); &model != &enemy->GetTransform()) {
        // A flight stopped halfway leaves the model lifted above its body, so it goes back to the
        // position saved at take-off.
        model.SetLocalPosition(_modelLocalStart);
    }
    // A dead body keeps the colliders its death switched off.
    if (!IsAlive(enemy)) {
        return;
    }
    enemy->SetInvincible(0.0f);
    enemy->EnableColliders();
    if (Rigidbody* body = enemy->GetRigidbody()) {
        body->SetKinematic(false);
        body->SetDetectionMode(CollisionDetectionMode::Continuous);
    }
}

void TeleportActionData::Describe(Fields<TeleportActionData>& fields) {
    fields.Inherit<BaseActionData>();
    fields.Add("teleportFx", &TeleportActionData::_teleportFx);
    fields.Add("teleportOutTime", &TeleportActionData::_teleportOutTime);
    fields.Add("teleportWaitTime", &TeleportActionData::_teleportWaitTime);
    fields.Add("teleportInTime", &TeleportActionData::_teleportInTime);
    fields.Add("positionPicker", &TeleportActionData::_positionPicker);
    fields.Add("teleportStartAnimationTrigger", &TeleportActionData::_teleportStartAnimationTrigger);
    fields.Add("teleportMiddleAnimationTrigger", &TeleportActionData::_teleportMiddleAnimationTrigger);
    fields.Add("teleportEndAnimationTrigger", &TeleportActionData::_teleportEndAnimationTrigger);
}

TeleportActionData::~TeleportActionData() {
    // Dropping the routine normally brings the enemy back through its guard; the test below covers
    // one that is still marked as away.
    Abort();
    if (_away) {
        Return();
    }
}

void TeleportActionData::InitInternal(Enemy& enemy) {
    _teleporter = enemy;
    if (_teleportFx) {
        SceneObject& fx =
            _teleportFx->Instantiate(ContentSystem::Current().Assets(), {.parent = &enemy.GetSceneObject()});
        _teleportFxInstance = fx.GetComponent<ParticleSystem>();
    }
}

void TeleportActionData::TriggerAnimation(const std::string& trigger) {
    if (Enemy* enemy = _teleporter.Get(); enemy != nullptr && !movement_steps_detail::IsBlank(trigger)) {
        enemy->UnitAnimator().HardSetTrigger(trigger);
    }
}

void TeleportActionData::PlayTeleportFx(Enemy& enemy, bool isTeleportingOut) {
    ParticleSystem* fx = _teleportFxInstance.Get();
    if (fx == nullptr) {
        return;
    }
    SceneObject& object = fx->GetSceneObject();
    // On leaving, the effect is detached so that it stays where the enemy vanished; on arrival it
    // is attached again. The position is set after the change of parent, so the effect lands on
    // the enemy's spot in both cases.
    object.SetParent(isTeleportingOut ? nullptr : &enemy.GetSceneObject());
    object.GetTransform().SetPosition(enemy.GetTransform().Position());
    fx->Play(true);
}

Routine TeleportActionData::PerformActionInternal(Enemy& enemy) {
    Ref<Enemy> teleporter(enemy);
    // Divides all three waits: at a modifier of 2, a wait of 0.5 takes 0.25 seconds.
    const float speed = enemy.StatController().GetStatModifier(StatType::MovementSpeed);
    if (_positionPicker == nullptr) {
        co_return;
    }
    // The target is chosen before anything is hidden or switched off, so a failed pick leaves the
    // enemy as it was.
    const Vec3 target = _positionPicker->PickPosition(enemy);
    if (target == Vec3{0}) {
        co_return;
    }
    // Cut short while away, the enemy comes back where it stands.
    struct ReturnGuard {
        TeleportActionData* step;
        ~ReturnGuard() {
            if (step->_away) {
                step->Return();
            }
        }
    } guard{this};
    TriggerAnimation(_teleportStartAnimationTrigger);
    PlayTeleportFx(enemy, true);
    if (Component* bar = enemy.UnitBar()) {
        bar->GetSceneObject().SetActive(false);
    }
    // Set before the first wait, so that a cut at any of the three waits leads through Return.
    _away = true;
    enemy.SetInvincible(10000.0f);
    enemy.DisableColliders();
    co_yield Seconds{_teleportOutTime / speed};
    if (!teleporter) {
        co_return;
    }

    _hidden.clear();
    for (MeshRenderer* renderer : teleporter->GetSceneObject().GetComponentsInChildren<MeshRenderer>()) {
        SceneObject& object = renderer->GetSceneObject();
        // Only parts that are active now are recorded, so those already hidden stay hidden on
        // return. The list is completed before anything is switched off, because deactivating a
        // parent would change this answer for its children.
        if (object.ActiveInHierarchy()) {
            _hidden.emplace_back(object);
        }
    }
    for (const Ref<SceneObject>& object : _hidden) {
        object->SetActive(false);
    }
    TriggerAnimation(_teleportMiddleAnimationTrigger);
    co_yield Seconds{_teleportWaitTime / speed};
    if (!teleporter) {
        co_return;
    }

    // Body and transform are both moved, so physics and the scene agree on the new place at once.
    if (Rigidbody* body = teleporter->GetRigidbody()) {
        body->SetPosition(target);
    }
    teleporter->GetTransform().SetPosition(target);
    for (const Ref<SceneObject>& object : _hidden) {
        if (object) {
            object->SetActive(true);
        }
    }
    _hidden.clear();
    // The colliders return on arrival, but the invincibility and the hidden unit bar last until
    // Return, after the final wait. An enemy that died while away does not get its colliders back.
    if (IsAlive(teleporter.Get())) {
        teleporter->EnableColliders();
    }
    PlayTeleportFx(*teleporter, false);
    TriggerAnimation(_teleportEndAnimationTrigger);
    co_yield Seconds{_teleportInTime / speed};
    if (teleporter) {
        Return();
    }
}

// Ends both a completed and an interrupted teleport. After a normal arrival the hidden list is
// already empty; if the middle wait was cut short, it still holds the parts to show again. The
// enemy is not moved here, so an interrupted teleport ends wherever it stands.
void TeleportActionData::Return() {
    _away = false;
    for (const Ref<SceneObject>& object : _hidden) {
        if (object) {
            object->SetActive(true);
        }
    }
    _hidden.clear();
    Enemy* enemy = _teleporter.Get();
    if (enemy == nullptr || enemy->IsDestroyed()) {
        return;
    }
    if (Component* bar = enemy->UnitBar()) {
        bar->GetSceneObject().SetActive(true);
    }
    // A dead enemy stops here, so its colliders are not switched on again.
    if (!IsAlive(enemy)) {
        return;
    }
    enemy->SetInvincible(0.0f);
    enemy->EnableColliders();
}

}  // namespace rotfang
