#pragma once

#include "data/sound/audio_clip_fx_pack.hpp"
#include "engine/content/asset_ref.hpp"
#include "engine/content/fields.hpp"
#include "engine/core/math.hpp"
#include "toolkit/pools/object_pool.hpp"

namespace rotfang {

class Collider;
class Item;
class ParticleSystem;
class Template;
class TrailRenderer;

/// The pooled shell that carries a dropped item: it jumps out in a short arc, trailing, with a sound, and
/// lands with a puff; when picked up it hands its item over and goes back to its pool once the trail has
/// faded.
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
    void PlayPickedUpSound() const { _pickupFxPack.Play2D(); }

    Item* CarriedItem() const { return _item.Get(); }
    bool DidPickup() const { return _didPickup; }

    void OnGet() override;
    void ResetObject() override;

protected:
    virtual void Landed();

private:
    Routine Jump(Vec3 start, Vec3 destination);

    Ref<SceneObject> _modelContainer;
    Ref<ParticleSystem> _fx;
    Ref<Collider> _pickupCollider;
    float _animateTime = 0.5f;
    // Flat sounds: a pickup sounds the same wherever it is. A shower of drops in one frame makes one pop.
    AudioClipFxPack _dropFxPack;
    AudioClipFxPack _pickupFxPack;
    Ref<TrailRenderer> _trailRenderer;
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
