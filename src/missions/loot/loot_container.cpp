/*
 * Moves dropped loot from its pool to the player. Bind mounts a pooled item in the shell, Animate
 * flies it along an arc with its pickup collider off, and Landed decides what follows: the plain
 * container turns the collider on, while the auto-collected one may fly to the player at once.
 * PickedUp sends item and shell back to their pools, and ResetObject readies the shell for its
 * next use.
 */
#include "missions/loot/loot_container.hpp"

#include "combat/pickups/items.hpp"
#include "combat/units/player.hpp"
#include "engine/core/random.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/trail_renderer.hpp"
#include "engine/scene/application.hpp"
#include "engine/scene/template.hpp"
#include "missions/enemies/room_enemy_controller.hpp"
#include "toolkit/tweens/fast_tween.hpp"
#include "toolkit/tweens/tween_eases.hpp"

#include <glm/geometric.hpp>

#include <cmath>

namespace rotfang {

namespace {

/// How far the arc dips below the middle of its two ends.
constexpr Vec3 ArcDip{0, 1, 0};

}  // namespace

// Turns the direction by spherical interpolation and blends the length apart from it. From (0,0,0)
// to (1,0,0) round the centre (0.5,-1,0), both arms are about 1.118 long, so halfway the point is
// (0.5,0.118,0), a little above the straight line.
Vec3 ArcPoint(Vec3 center, Vec3 from, Vec3 to, float t) {
    const Vec3 a = from - center;
    const Vec3 b = to - center;
    const float lengthA = glm::length(a);
    const float lengthB = glm::length(b);
    // An arm of almost no length has no direction to normalise, so the points are blended in a
    // straight line.
    if (lengthA < 1e-5f || lengthB < 1e-5f) {
        return center + glm::mix(a, b, t);
    }
    const Vec3 unitA = a / lengthA;
    const Vec3 unitB = b / lengthB;
    // Rounding can push the dot product just past 1, where acos would give NaN.
    const float angle = std::acos(std::clamp(glm::dot(unitA, unitB), -1.0f, 1.0f));
    Vec3 direction = unitA;
    // For nearly equal directions the sine is close to zero, so the division is skipped and the
    // first direction serves.
    if (angle > 1e-4f) {
        direction = (std::sin((1 - t) * angle) * unitA + std::sin(t * angle) * unitB) / std::sin(angle);
    }
    return center + direction * glm::mix(lengthA, lengthB, t);
}

void LootContainer::Describe(Fields<LootContainer>& fields) {
    fields.Required("modelContainer", &LootContainer::_modelContainer);
    fields.Add("fx", &LootContainer::_fx);
    fields.Add("pickupCollider", &LootContainer::_pickupCollider);
    fields.Add("animateTime", &LootContainer::_animateTime);
    fields.Add("dropFxPack", &LootContainer::_dropFxPack);
    fields.Add("pickupFxPack", &LootContainer::_pickupFxPack);
    fields.Add("trailRenderer", &LootContainer::_trailRenderer);
}

void LootContainer::Bind(Template& itemTemplate) {
    const std::shared_ptr<ObjectPool<Item>> pool = ObjectPool<Item>::GetOrCreatePool(itemTemplate);
    Item* item = pool != nullptr ? pool->Get() : nullptr;
    // Without an item the shell stays empty; Collect checks CarriedItem for this case.
    if (item == nullptr) {
        return;
    }
    item->GetSceneObject().SetParent(_modelContainer.Get(), false);
    item->GetTransform().SetLocalPosition(Vec3{0});
    _item = *item;
}

void LootContainer::Animate(const SceneObject& spawner) {
    const Vec3 start = spawner.GetTransform().Position();
    Random& random = SharedRandom();
    Vec3 onSphere{random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f)};
    // A draw too close to zero can't be normalised, so a fixed direction stands in.
    onSphere = glm::length(onSphere) > 1e-4f ? glm::normalize(onSphere) : Vec3{1, 0, 0};
    // Height is dropped after normalising, so the hop is at most one unit long: (0.6,0.8,0) lands
    // 0.6 away.
    Animate(start, start + Vec3{onSphere.x, 0, onSphere.z});
}

void LootContainer::Animate(Vec3 start, Vec3 destination) {
    if (_pickupCollider) {
        // The collider stays off in flight; Landed decides whether it comes on again.
        _pickupCollider->SetEnabled(false);
    }
    GetTransform().SetPosition(start);
    _dropFxPack.Play2D();
    StartRoutine(Jump(start, destination));
}

Routine LootContainer::Jump(Vec3 start, Vec3 destination) {
    const Vec3 center = (start + destination) * 0.5f - ArcDip;
    co_yield FastTween::Tween(0.0f, 1.0f, _animateTime, [this, center, start, destination](float t) {
        GetTransform().SetPosition(ArcPoint(center, start, destination, t));
    });
    GetTransform().SetPosition(destination);
    // This must stay the last step: the auto-collected override can reach ForceCollect, which
    // stops all routines, this one included.
    Landed();
}

void LootContainer::Landed() {
    if (_pickupCollider) {
        _pickupCollider->SetEnabled(true);
    }
    if (_fx) {
        _fx->Play(true);
    }
}

void LootContainer::PickedUp() {
    _didPickup = true;
    PlayPickedUpSound();
    if (Item* item = _item.Get()) {
        // The reference is dropped before recycling, so a later ResetObject can't recycle the same
        // item twice.
        _item.Reset();
        item->Recycle();
    }
    if (const TrailRenderer* trail = _trailRenderer.Get()) {
        Recycle(trail->Time());  // the trail fades out behind it first
    } else {
        Recycle();
    }
}

void LootContainer::OnGet() {
    if (TrailRenderer* trail = _trailRenderer.Get()) {
        // Clearing first prevents a streak from the shell's last place to its new one.
        trail->Clear();
        trail->SetEnabled(true);
    }
}

void LootContainer::ResetObject() {
    if (Item* item = _item.Get()) {
        _item.Reset();
        item->Recycle();
    }
    _didPickup = false;
    if (TrailRenderer* trail = _trailRenderer.Get()) {
        trail->SetEnabled(false);
    }
    if (_fx) {
        _fx->Stop(true, ParticleStopBehaviour::StopEmitting);
    }
    if (_pickupCollider) {
        _pickupCollider->SetEnabled(false);
    }
}

void AutoCollectedLootContainer::Describe(Fields<AutoCollectedLootContainer>& fields) {
    fields.Inherit<LootContainer>();
    fields.Add("collectTime", &AutoCollectedLootContainer::_collectTime);
}

// Doesn't call the base version, so the pickup collider stays off and the shell waits for
// ForceCollect while enemies live.
void AutoCollectedLootContainer::Landed() {
    // The registry answers true when no enemy of the room is alive.
    const RoomEnemyController* enemies = RoomEnemyController::Instance();
    if (enemies == nullptr || enemies->AnyLiveEnemies()) {
        ForceCollect();
    }
}

void AutoCollectedLootContainer::ForceCollect() {
    if (_isBeingCollected) {
        return;
    }
    _isBeingCollected = true;
    // This ends a jump still under way; Collect then starts from wherever the shell is.
    StopAllRoutines();
    StartRoutine(Collect());
}

Routine AutoCollectedLootContainer::Collect() {
    const Vec3 start = GetTransform().Position();
    co_yield FastTween::Tween(
        0.0f, 1.0f, _collectTime,
        [this, start](float t) {
            if (const Player* player = Player::Instance()) {
                // The target is read anew at each step, so the shell follows a moving player and
                // meets them at t = 1.
                GetTransform().SetPosition(glm::mix(start, player->GetTransform().Position(), t));
            }
        },
        EaseType::easeInSine);
    if (Player* player = Player::Instance(); player != nullptr && CarriedItem() != nullptr) {
        player->PickUp(*CarriedItem());
    }
    // Runs even without a player or an item, so the shell still goes back to its pool.
    PickedUp();
}

void AutoCollectedLootContainer::ResetObject() {
    LootContainer::ResetObject();
    StopAllRoutines();
    // Without this a reused shell would ignore ForceCollect.
    _isBeingCollected = false;
}

}  // namespace rotfang
