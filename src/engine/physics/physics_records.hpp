#pragma once

// Private to the physics folder: only its .cpp files include Bullet.

#include "engine/core/math.hpp"

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

namespace rotfang {

class Collider;
class Rigidbody;
struct ColliderRecord;
struct BodyRecord;

/// What a Bullet collision object stands for: one collider, or the solid colliders of a body. Its user
/// pointer points here.
struct ObjectOwner {
    /// The owner of a Bullet object, or null for an object that is not ours (a query's probe).
    static const ObjectOwner* Of(const btCollisionObject& object) {
        return static_cast<const ObjectOwner*>(object.getUserPointer());
    }
    /// The collider behind a Bullet object and one of its child shapes (a body's compound has one child a
    /// solid collider), or null.
    static ColliderRecord* ColliderOf(const btCollisionObject& object, int childIndex);

    /// The body this object moves with, or null when it is static.
    BodyRecord* MovingBody() const;
    /// The layer of the collider's or the body's scene object, as it is now.
    int CurrentLayer() const;

    ColliderRecord* collider = nullptr;
    BodyRecord* body = nullptr;
    /// The layer as the step under way began: the layer filter reads it for every pair, and no layer can
    /// change inside a step.
    int layer = 0;
};

/// The Bullet side of one enabled collider.
struct ColliderRecord {
    Collider* collider = nullptr;
    /// Given in order of joining, so that contact pairs are named the same way every run.
    std::uint32_t id = 0;
    std::unique_ptr<btCollisionShape> shape;
    /// Static and trigger colliders have an object of their own; solid colliders of a body have none.
    std::unique_ptr<btCollisionObject> object;
    ObjectOwner owner;
    BodyRecord* body = nullptr;
    btTransform offset = btTransform::getIdentity();  ///< From the body to the collider.
    std::uint64_t version = ~0ull;                    ///< The transform version the pose was taken at.
    /// Whether a component on its object or its body's object takes reports, as found in step `heardAt`.
    std::uint64_t heardAt = 0;
    bool heard = false;
    bool dirty = true;
};

/// The Bullet side of one enabled body, with the colliders that move with it.
struct BodyRecord {
    Rigidbody* body = nullptr;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btEmptyShape> empty;
    std::unique_ptr<btRigidBody> rigid;
    std::vector<ColliderRecord*> solids;    ///< By child index.
    std::vector<ColliderRecord*> triggers;  ///< Riding along, each an object of its own.
    ObjectOwner owner;
    std::uint64_t version = ~0ull;
    /// The velocity the body brought into the last step, before contacts changed it.
    Vec3 arrivingVelocity{0};
    bool dirty = true;
};

/// The records of one kind of component, kept in the order they joined (which keeps steps deterministic) and
/// found by their component.
template <typename Key, typename Record>
class RecordSet {
public:
    /// A new, empty record for the component, or null when it has one already.
    Record* Add(const Key& key) {
        if (_index.contains(&key)) {
            return nullptr;
        }
        Record* record = _records.emplace_back(std::make_unique<Record>()).get();
        _index[&key] = record;
        return record;
    }
    Record* Find(const Key& key) const {
        const auto found = _index.find(&key);
        return found != _index.end() ? found->second : nullptr;
    }
    void Erase(const Key& key) {
        const auto found = _index.find(&key);
        if (found != _index.end()) {
            std::erase_if(_records, [&](const auto& record) { return record.get() == found->second; });
            _index.erase(found);
        }
    }

    std::span<const std::unique_ptr<Record>> All() const { return _records; }
    auto begin() const { return _records.begin(); }
    auto end() const { return _records.end(); }

private:
    std::vector<std::unique_ptr<Record>> _records;
    std::unordered_map<const Key*, Record*> _index;
};

}  // namespace rotfang
