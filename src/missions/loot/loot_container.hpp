#pragma once

#include "engine/content/fields.hpp"
#include "engine/core/math.hpp"
#include "toolkit/pools/object_pool.hpp"

namespace rotfang {

class Collider;
class Item;
class Template;

/// The pooled shell that carries a dropped item: it jumps out in a short arc and lands, and hands its
/// item over when picked up.
class LootContainer : public PoolableBehaviour<LootContainer> {
public:
    static void Describe(Fields<LootContainer>& fields);

    /// Takes an item of the template from its pool and mounts it.
    void Bind(Template& itemTemplate);
    /// Jumps from the spawner's place to a random spot a unit away.
    void Animate(const SceneObject& spawner);
    /// Jumps along an arc that dips a unit below the middle of the two points, then lands.
    void Animate(Vec3 start, Vec3 destination);
    /// The item was taken: it and the shell go back to their pools.
    void PickedUp();

    Item* CarriedItem() const { return _item.Get(); }
    bool DidPickup() const { return _didPickup; }

    void ResetObject() override;

protected:
    virtual void Landed();

private:
    Routine Jump(Vec3 start, Vec3 destination);

    Ref<SceneObject> _modelContainer;
    Ref<Collider> _pickupCollider;
    float _animateTime = 0.5f;
    Ref<Item> _item;
    bool _didPickup = false;
};

/// A container that flies to the player by itself: at once when it lands in a room with no enemy
/// alive, else when the room's clearing, the door or the mission's end forces it.
class AutoCollectedLootContainer : public LootContainer {
public:
    static void Describe(Fields<AutoCollectedLootContainer>& fields);

    void ForceCollect();
    bool IsBeingCollected() const { return _isBeingCollected; }

    void ResetObject() override;

protected:
    void Landed() override;

private:
    Routine Collect();

    float _collectTime = 1;
    bool _isBeingCollected = false;
};

/// A point on the arc between two directions from a centre: the direction turns evenly, the length
/// blends.
Vec3 ArcPoint(Vec3 center, Vec3 from, Vec3 to, float t);

}  // namespace rotfang
