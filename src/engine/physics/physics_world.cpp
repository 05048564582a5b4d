/*
 * Turns enabled colliders and rigidbodies into Bullet objects and steps them. Adding or changing a
 * component marks its record and sets `_structureDirty`; `EnsureBuilt` does the building later,
 * colliders first and then the bodies made from their shapes. Bullet holds raw pointers to shapes
 * and objects that the records own, so a body leaves Bullet before a shape it uses is replaced or
 * freed. `Step` runs on the result and ends with the contact reports.
 */
#include "engine/physics/physics_world.hpp"

#include "engine/core/log.hpp"
#include "engine/physics/bullet_math.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/physics/shape_builder.hpp"
#include "engine/scene/scene_object.hpp"

#include <stdexcept>

namespace rotfang {

namespace {

constexpr float Friction = 0.6f;
/// Below these speeds for a while a body falls asleep (metres and radians per second).
constexpr float SleepLinearSpeed = 0.05f;
constexpr float SleepAngularSpeed = 0.05f;
/// A continuous body sweeps once it moves more than this share of its smallest size in a step, as a
/// sphere of the second share.
constexpr float CcdMotionShare = 0.5f;
constexpr float CcdSphereShare = 0.4f;

}  // namespace

PhysicsWorld::PhysicsWorld() {
    _world.getPairCache()->setOverlapFilterCallback(&_pairFilter);
    _world.setGravity(btVector3(0, 0, 0));  // gravity and drag are ours
    // Bullet now refreshes the bounds of active objects only, so a static or sleeping object moved
    // by hand needs its bounds updated explicitly.
    _world.setForceUpdateAllAabbs(false);
}

// The record sets are declared after `_world` and so are destroyed before it. Everything must
// leave the world here, or Bullet's own destructor would walk objects already freed.
PhysicsWorld::~PhysicsWorld() {
    for (const auto& body : _bodies) {
        DropBody(*body);
    }
    for (const auto& record : _colliders) {
        if (record->object != nullptr) {
            _world.removeCollisionObject(record->object.get());
        }
    }
}

void PhysicsWorld::CheckThread() const {
    if (std::this_thread::get_id() != _mainThread) {
        throw std::logic_error("Physics runs on the main thread only");
    }
}

void PhysicsWorld::Prepare() {
    CheckThread();
    EnsureBuilt();
}

void PhysicsWorld::Add(Collider& collider) {
    // A collider that already has a record gets null here and keeps its id. One that is removed
    // and added again gets a new, higher id.
    if (ColliderRecord* record = _colliders.Add(collider)) {
        record->collider = &collider;
        record->id = _nextId++;
        record->owner.collider = record;
        _structureDirty = true;
    }
}

ColliderRecord* PhysicsWorld::TakeOutOfBody(const Collider& collider) {
    ColliderRecord* record = _colliders.Find(collider);
    if (record != nullptr && record->body != nullptr) {
        // `record->body` stays set: `EnsureBuilt` compares it with the attached body and puts the
        // collider back, or moves it.
        DropBody(*record->body);  // its compound points at the collider's shape
    }
    return record;
}

void PhysicsWorld::Remove(Collider& collider) {
    ColliderRecord* record = TakeOutOfBody(collider);
    if (record == nullptr) {
        return;
    }
    if (record->object != nullptr) {
        _world.removeCollisionObject(record->object.get());
    }
    // Erasing frees the shape and the object, so it comes after both the body and the world have
    // let go of them.
    _colliders.Erase(collider);
    _structureDirty = true;
}

void PhysicsWorld::Changed(Collider& collider) {
    if (ColliderRecord* record = TakeOutOfBody(collider)) {
        record->dirty = true;
        _structureDirty = true;
    }
}

void PhysicsWorld::Add(Rigidbody& body) {
    if (BodyRecord* record = _bodies.Add(body)) {
        record->body = &body;
        record->owner.body = record;
        _structureDirty = true;
    }
}

void PhysicsWorld::Remove(Rigidbody& body) {
    BodyRecord* record = _bodies.Find(body);
    if (record == nullptr) {
        return;
    }
    DropBody(*record);
    // The record is about to be freed, so no collider may keep pointing at it. Its former
    // colliders are marked dirty and are rebuilt as static ones, or as parts of another body if
    // they are attached to one by then.
    for (const auto& collider : _colliders) {
        if (collider->body == record) {
            collider->body = nullptr;
            collider->dirty = true;
            if (collider->object != nullptr) {
                _world.removeCollisionObject(collider->object.get());
                collider->object.reset();
            }
        }
    }
    _bodies.Erase(body);
    _structureDirty = true;
}

void PhysicsWorld::Changed(Rigidbody& body) {
    if (BodyRecord* record = _bodies.Find(body)) {
        // The colliders stay clean: their shapes and offsets are still good, and `RebuildBody`
        // gathers them again.
        DropBody(*record);
    }
}

void PhysicsWorld::Teleport(Rigidbody& body) {
    // The body may still be waiting to be built and have no `rigid` to move.
    EnsureBuilt();
    if (BodyRecord* record = _bodies.Find(body); record != nullptr && record->rigid != nullptr) {
        _sync.Teleport(*record);
    }
}

void PhysicsWorld::ClearBody(BodyRecord& record) {
    // The rigid body goes before the compound it points at. The two lists do not own their
    // colliders and are filled again by `RebuildBody`.
    if (record.rigid != nullptr) {
        _world.removeRigidBody(record.rigid.get());
        record.rigid.reset();
    }
    record.compound.reset();
    record.solids.clear();
    record.triggers.clear();
}

void PhysicsWorld::DropBody(BodyRecord& record) {
    ClearBody(record);
    record.dirty = true;
    _structureDirty = true;
}

// No body counts as standing still. A kinematic body answers with its own velocity, as does a body
// without a record; a registered dynamic one answers with what was recorded for the last step.
Vec3 PhysicsWorld::ArrivingVelocity(const Rigidbody* body) const {
    if (body == nullptr) {
        return Vec3(0);
    }
    if (body->IsKinematic()) {
        return body->Velocity();
    }
    const BodyRecord* record = _bodies.Find(*body);
    return record != nullptr ? record->arrivingVelocity : body->Velocity();
}

void PhysicsWorld::EnsureBuilt() {
    if (!_structureDirty) {
        return;
    }

    // A collider that changed body, or changed itself, takes its bodies apart first.
    for (const auto& record : _colliders) {
        const Rigidbody* attached = record->collider->AttachedRigidbody();
        BodyRecord* body = attached != nullptr ? _bodies.Find(*attached) : nullptr;
        // Both sides are dropped: when a collider moves from body A to body B, A must lose the
        // shape and B must gain it. An attached body without a record, such as a disabled one,
        // counts as none, which makes the collider static.
        if (body != record->body) {
            if (record->body != nullptr) {
                DropBody(*record->body);
            }
            if (body != nullptr) {
                DropBody(*body);
            }
            record->body = body;
            record->dirty = true;
        }
        // `RebuildCollider` will replace this shape, so the body using it has to be out of Bullet
        // first.
        if (record->dirty && record->body != nullptr) {
            DropBody(*record->body);
        }
    }
    // `DropBody` sets the flag again, so clearing it before the loop would leave it set and repeat
    // this work on the next call.
    _structureDirty = false;  // the drops above are handled now

    // Colliders come first because `RebuildBody` reads their shapes and offsets.
    for (const auto& record : _colliders) {
        if (record->dirty) {
            RebuildCollider(*record);
        }
    }
    for (const auto& body : _bodies) {
        if (body->dirty) {
            RebuildBody(*body);
        }
    }
}

void PhysicsWorld::RebuildCollider(ColliderRecord& record) {
    // The old object points at the old shape, so it leaves the world before the shape is replaced
    // below.
    if (record.object != nullptr) {
        _world.removeCollisionObject(record.object.get());
        record.object.reset();
    }
    const Collider& collider = *record.collider;
    record.shape = MakeShape(collider.Shape(), collider.GetTransform().LossyScale());
    const btTransform pose = ColliderPose(collider);
    record.offset = btTransform::getIdentity();
    if (record.body != nullptr) {
        // The collider's pose as seen from the body. With no rotation, a body at x = 5 and a
        // collider at x = 7 give an offset of x = 2.
        record.offset = BodyPose(*record.body->body).inverse() * pose;
    }
    record.version = collider.GetTransform().Version();
    record.dirty = false;
    if (record.body != nullptr && !collider.IsTrigger()) {
        return;  // a solid part of a body lives in the body's compound
    }

    record.object = std::make_unique<btCollisionObject>();
    record.object->setCollisionShape(record.shape.get());
    record.object->setWorldTransform(pose);
    record.object->setUserPointer(&record.owner);
    record.object->setFriction(Friction);
    int flags = collider.IsTrigger() ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0;
    // A trigger on a body is an object of its own that is moved along with the body, hence
    // kinematic and kept awake.
    if (record.body != nullptr) {
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        record.object->setActivationState(DISABLE_DEACTIVATION);
    } else {
        flags |= btCollisionObject::CF_STATIC_OBJECT;
        // Pairs of two sleepers are never tested: a static trigger stays awake to see sleeping bodies in it.
        record.object->setActivationState(collider.IsTrigger() ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    }
    record.object->setCollisionFlags(flags);
    // Group and mask match for every pair, which leaves the choice to the pair filter and the
    // layer dispatcher.
    _world.addCollisionObject(record.object.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
}

void PhysicsWorld::RebuildBody(BodyRecord& record) {
    ClearBody(record);
    for (const auto& collider : _colliders) {
        if (collider->body == &record) {
            (collider->collider->IsTrigger() ? record.triggers : record.solids).push_back(collider.get());
        }
    }

    Rigidbody& body = *record.body;
    btCollisionShape* shape = nullptr;
    // Bullet centres a body's shape on its pose, so a single solid can serve directly only when it
    // has no offset. Otherwise a compound carries the offsets.
    if (record.solids.size() == 1 && record.solids.front()->offset == btTransform::getIdentity()) {
        shape = record.solids.front()->shape.get();
    } else if (!record.solids.empty()) {
        record.compound = std::make_unique<btCompoundShape>(false, static_cast<int>(record.solids.size()));
        // Children are added in the order of `solids`, so a child index from Bullet is also an
        // index into that list. `ObjectOwner::ColliderOf` relies on this.
        for (ColliderRecord* solid : record.solids) {
            record.compound->addChildShape(solid->offset, solid->shape.get());
        }
        shape = record.compound.get();
    } else {
        record.empty = std::make_unique<btEmptyShape>();
        shape = record.empty.get();
    }

    // Bullet takes a mass of 0 to mean that forces and contacts cannot move the body.
    const float mass = body.IsKinematic() ? 0.0f : body.Mass();
    btVector3 inertia(0, 0, 0);
    if (mass > 0) {
        if (record.solids.empty()) {
            // An empty shape offers no inertia, so the mass stands in for it on each axis: at mass
            // 2, a torque of 4 turns the body at 2 radians per second squared.
            inertia = btVector3(mass, mass, mass);
        } else {
            shape->calculateLocalInertia(mass, inertia);
        }
    }
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
    info.m_friction = Friction;
    info.m_linearSleepingThreshold = SleepLinearSpeed;
    info.m_angularSleepingThreshold = SleepAngularSpeed;
    record.rigid = std::make_unique<btRigidBody>(info);
    btRigidBody& rigid = *record.rigid;
    // No motion state was passed above, so the pose has to be set by hand. The interpolation pose
    // is set too, or it would stay at the identity.
    const btTransform pose = BodyPose(body);
    rigid.setWorldTransform(pose);
    rigid.setInterpolationWorldTransform(pose);
    rigid.setUserPointer(&record.owner);
    if (body.IsKinematic()) {
        rigid.setCollisionFlags(rigid.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        rigid.setActivationState(DISABLE_DEACTIVATION);
    }
    if (body.DetectionMode() == CollisionDetectionMode::Continuous && !record.solids.empty()) {
        btVector3 min;
        btVector3 max;
        shape->getAabb(btTransform::getIdentity(), min, max);
        const btVector3 size = max - min;
        // For a body measuring 1 x 0.5 x 2 the smallest side is 0.5: it sweeps once it moves more
        // than 0.25 in a step, as a sphere of radius 0.2. A body without solids has no size to
        // measure and is skipped.
        const float smallest = std::min({size.x(), size.y(), size.z()});
        rigid.setCcdMotionThreshold(smallest * CcdMotionShare);
        rigid.setCcdSweptSphereRadius(smallest * CcdSphereShare);
    }
    rigid.setLinearFactor(LinearFactor(body.Constraints()));
    rigid.setAngularFactor(AngularFactor(body.Constraints()));
    rigid.setDamping(0, 0);
    _world.addRigidBody(&rigid, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    rigid.setGravity(btVector3(0, 0, 0));
    rigid.setLinearVelocity(ToBt(body.Velocity()));
    rigid.setAngularVelocity(ToBt(body.AngularVelocity()));
    // Lets a sleeping body stay asleep through a rebuild. A kinematic one keeps the state set
    // above.
    if (body.IsSleeping() && !body.IsKinematic()) {
        rigid.setActivationState(ISLAND_SLEEPING);
    }
    record.version = body.GetTransform().Version();
    record.dirty = false;
}

void PhysicsWorld::SyncTransforms() {
    EnsureBuilt();
    _sync.FollowTransforms(_bodies.All(), _colliders.All());
}

void PhysicsWorld::TakeLayers() {
    for (const auto& record : _colliders) {
        // Solids of a body have no object, and the body's owner speaks for them: a solid on layer
        // 5 under a body on layer 3 takes part as layer 3.
        if (record->object != nullptr) {
            record->owner.layer = record->owner.CurrentLayer();
        }
    }
    for (const auto& record : _bodies) {
        record->owner.layer = record->owner.CurrentLayer();
    }
}

void PhysicsWorld::Step(float step) {
    CheckThread();
    if (_stepping) {
        Log::Error("Physics cannot step from inside its own contact reports");
        return;
    }
    _stepping = true;
    try {
        // Structure and transforms are settled before `TakeLayers` and the step, which work on the
        // built objects.
        SyncTransforms();
        _sync.BeforeStep(_bodies.All(), step, gravity);
        TakeLayers();
        // With 0 substeps Bullet advances once by exactly `step`, with no accumulated time and no
        // interpolation.
        _world.stepSimulation(step, 0, step);
        _sync.AfterStep(_bodies.All());
    } catch (...) {
        _stepping = false;
        throw;
    }
    // Reports go out after the bodies are synced and while `_stepping` is still set, so a handler
    // that calls `Step` gets the error above and not a nested step.
    _reports.Update(_dispatcher, *this);
    _stepping = false;
}

}  // namespace rotfang
