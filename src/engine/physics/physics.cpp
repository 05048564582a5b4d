#include "engine/physics/physics.hpp"

#include "engine/core/event.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_object.hpp"

#include <glm/gtx/quaternion.hpp>

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <array>
#include <cmath>
#include <stdexcept>
#include <thread>
#include <unordered_map>

namespace rotfang {

namespace {

Physics* instance = nullptr;

/// Points closer than this count as touching; Bullet keeps points a little apart as well.
constexpr float ContactOffset = 0.01f;
/// Rays and sweeps reach no farther than this, so that Bullet's boxes stay finite.
constexpr float MaximumQueryDistance = 10000;
/// A ray that starts within this distance of a collider's inside starts inside it.
constexpr float PointProbeRadius = 0.001f;
/// Bullet's rounding of box corners, and the least share of a small box it may take.
constexpr float BoxMargin = 0.04f;
constexpr float BoxMarginShare = 0.2f;
constexpr float Friction = 0.6f;
/// Below these speeds for a while a body falls asleep (metres and radians per second).
constexpr float SleepLinearSpeed = 0.05f;
constexpr float SleepAngularSpeed = 0.05f;
constexpr int DefaultRayLayers = ~(1 << Physics::IgnoreRaycastLayer);

btVector3 ToBt(Vec3 v) {
    return {v.x, v.y, v.z};
}
Vec3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
btQuaternion ToBt(Quat q) {
    return {q.x, q.y, q.z, q.w};
}
Quat FromBt(const btQuaternion& q) {
    return {q.w(), q.x(), q.y(), q.z()};
}
btTransform Pose(Vec3 position, Quat rotation) {
    return btTransform(ToBt(rotation), ToBt(position));
}

}  // namespace

struct ColliderRecord;
struct BodyRecord;

/// What a Bullet collision object stands for: one collider, or the solid colliders of a body.
struct ObjectOwner {
    ColliderRecord* collider = nullptr;
    BodyRecord* body = nullptr;
};

struct ColliderRecord {
    Collider* collider = nullptr;
    std::uint32_t id = 0;
    std::unique_ptr<btCollisionShape> shape;
    /// Static and trigger colliders have an object of their own; solid colliders of a body have none.
    std::unique_ptr<btCollisionObject> object;
    ObjectOwner owner;
    BodyRecord* body = nullptr;
    btTransform offset = btTransform::getIdentity();  ///< From the body to the collider.
    std::uint64_t version = ~0ull;
    /// Whether a component on its object or its body's object takes reports, as found in step `heardAt`.
    std::uint64_t heardAt = 0;
    bool heard = false;
    bool dirty = true;
};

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

/// Two colliders that touched in the last step, in the order Bullet found them.
struct TouchingPair {
    std::uint64_t key = 0;
    Ref<Collider> a;
    Ref<Collider> b;
    Ref<Rigidbody> bodyA;
    Ref<Rigidbody> bodyB;
    bool trigger = false;
    struct Point {
        Vec3 point;
        Vec3 normalOnA;  ///< Pushes A away from B.
        float separation;
        float impulse;
    };
    std::vector<Point> points;
};

/// The Bullet world behind `Physics`, with a record for every enabled collider and body.
class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();

    void Add(Collider& collider);
    void Remove(Collider& collider);
    void Changed(Collider& collider);
    void Add(Rigidbody& body);
    void Remove(Rigidbody& body);
    void Changed(Rigidbody& body);
    void Teleport(Rigidbody& body);

    void Step(float step);
    void SyncTransforms();
    void CheckThread() const;
    void EnsureBuilt();

    bool LayersCollide(int a, int b) const { return (_matrix[a] & (1u << b)) != 0; }
    void SetLayersCollide(int a, int b, bool collide);
    int LayerOf(const btCollisionObject& object) const;
    /// The collider behind a Bullet object and one of its child shapes.
    ColliderRecord* Resolve(const btCollisionObject& object, int childIndex) const;
    BodyRecord* MovingBodyOf(const ObjectOwner& owner) const;

    bool Accepts(const Collider& collider, int mask, QueryTriggers triggers) const;
    RaycastHit MakeHit(const ColliderRecord& record, Vec3 point, Vec3 normal, float distance) const;

    /// Colliders that overlap a shape placed at a pose; stops at `limit`.
    void Overlap(btCollisionShape& shape, const btTransform& pose, int mask, QueryTriggers triggers,
                 std::vector<ColliderRecord*>& found, size_t limit = SIZE_MAX);
    void Ray(Vec3 origin, Vec3 direction, float maxDistance, int mask, QueryTriggers triggers, bool all,
             std::vector<RaycastHit>& hits);
    void Sweep(btConvexShape& shape, Vec3 origin, Quat orientation, Vec3 direction, float maxDistance, int mask,
               QueryTriggers triggers, bool all, std::vector<RaycastHit>& hits);

    Vec3 gravity{0, -9.81f, 0};
    bool autoSimulation = true;
    bool queriesHitTriggers = true;

private:
    void RebuildCollider(ColliderRecord& record);
    void RebuildBody(BodyRecord& record);
    void DropBody(BodyRecord& record);
    void SyncIn(float step);
    void SyncOut();
    void GatherContacts(std::vector<TouchingPair>& pairs);
    void DispatchContacts(std::vector<TouchingPair> current);
    Vec3 ArrivingVelocity(const Rigidbody* body) const;
    bool Heard(ColliderRecord& record);

    btDefaultCollisionConfiguration _configuration;
    btCollisionDispatcher _dispatcher{&_configuration};
    btDbvtBroadphase _broadphase;
    btSequentialImpulseConstraintSolver _solver;
    btDiscreteDynamicsWorld _world{&_dispatcher, &_broadphase, &_solver, &_configuration};
    std::unique_ptr<btOverlapFilterCallback> _pairFilter;

    std::vector<std::unique_ptr<ColliderRecord>> _colliders;
    std::unordered_map<const Collider*, ColliderRecord*> _colliderIndex;
    std::vector<std::unique_ptr<BodyRecord>> _bodies;
    std::unordered_map<const Rigidbody*, BodyRecord*> _bodyIndex;
    std::uint32_t _nextId = 1;
    bool _structureDirty = false;
    std::array<std::uint32_t, SceneObject::LayerCount> _matrix;
    std::vector<TouchingPair> _touching;
    std::thread::id _mainThread = std::this_thread::get_id();
    std::uint64_t _steps = 0;
    bool _stepping = false;
};

namespace {

PhysicsWorld* currentWorld = nullptr;

/// Keeps pairs that can matter: at least one side moves with a body, and one is dynamic or a trigger.
class PairFilter : public btOverlapFilterCallback {
public:
    explicit PairFilter(const PhysicsWorld& world) : _world(&world) {}

    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override {
        const auto* a = static_cast<const btCollisionObject*>(proxy0->m_clientObject);
        const auto* b = static_cast<const btCollisionObject*>(proxy1->m_clientObject);
        const auto* ownerA = static_cast<const ObjectOwner*>(a->getUserPointer());
        const auto* ownerB = static_cast<const ObjectOwner*>(b->getUserPointer());
        if (ownerA == nullptr || ownerB == nullptr) {
            return true;
        }
        const BodyRecord* bodyA = _world->MovingBodyOf(*ownerA);
        const BodyRecord* bodyB = _world->MovingBodyOf(*ownerB);
        if (bodyA == bodyB) {
            return false;  // two static colliders, or parts of one body
        }
        const bool triggers = (a->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0 ||
                              (b->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
        const bool dynamic =
            (bodyA != nullptr && !bodyA->body->IsKinematic()) || (bodyB != nullptr && !bodyB->body->IsKinematic());
        return triggers || dynamic;
    }

private:
    const PhysicsWorld* _world;
};

/// Applies the layer matrix at every step, so that a layer changed at run time takes effect at once.
void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
    const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    if (currentWorld != nullptr && !currentWorld->LayersCollide(currentWorld->LayerOf(*a), currentWorld->LayerOf(*b))) {
        if (pair.m_algorithm != nullptr) {
            btManifoldArray manifolds;
            pair.m_algorithm->getAllContactManifolds(manifolds);
            for (int i = 0; i < manifolds.size(); ++i) {
                manifolds[i]->clearManifold();
            }
        }
        return;
    }
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

std::unique_ptr<btCollisionShape> MakeShape(const ColliderShape& shape, Vec3 scale) {
    scale = glm::abs(scale);
    switch (shape.kind) {
        case ColliderShape::Kind::Box: {
            const Vec3 half = glm::max(glm::abs(shape.size) * scale * 0.5f, Vec3(1e-4f));
            auto box = std::make_unique<btBoxShape>(ToBt(half));
            box->setMargin(std::min(BoxMargin, BoxMarginShare * std::min({half.x, half.y, half.z})));
            return box;
        }
        case ColliderShape::Kind::Sphere:
            return std::make_unique<btSphereShape>(
                std::max(shape.radius * std::max({scale.x, scale.y, scale.z}), 1e-4f));
        case ColliderShape::Kind::Capsule: {
            const int axis = std::clamp(shape.direction, 0, 2);
            const float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
            const float radius = std::max(shape.radius * across, 1e-4f);
            const float straight = std::max(shape.height * scale[axis] - 2 * radius, 0.0f);
            switch (axis) {
                case 0:
                    return std::make_unique<btCapsuleShapeX>(radius, straight);
                case 2:
                    return std::make_unique<btCapsuleShapeZ>(radius, straight);
                default:
                    return std::make_unique<btCapsuleShape>(radius, straight);
            }
        }
    }
    return std::make_unique<btSphereShape>(shape.radius);
}

btTransform ColliderPose(const Collider& collider) {
    const Transform& transform = collider.GetTransform();
    return Pose(transform.TransformPoint(collider.Shape().center), transform.Rotation());
}

btTransform BodyPose(const Rigidbody& body) {
    const Transform& transform = body.GetTransform();
    return Pose(transform.Position(), transform.Rotation());
}

Vec3 FreezeMask(RigidbodyConstraints constraints, bool rotation) {
    using enum RigidbodyConstraints;
    if (rotation) {
        return {Has(constraints, FreezeRotationX) ? 0.0f : 1.0f, Has(constraints, FreezeRotationY) ? 0.0f : 1.0f,
                Has(constraints, FreezeRotationZ) ? 0.0f : 1.0f};
    }
    return {Has(constraints, FreezePositionX) ? 0.0f : 1.0f, Has(constraints, FreezePositionY) ? 0.0f : 1.0f,
            Has(constraints, FreezePositionZ) ? 0.0f : 1.0f};
}

template <typename Hook, typename... Args>
void CallHooks(SceneObject& object, ::rotfang::Hook kind, const char* name, Hook hook, Args&... args) {
    std::vector<Ref<Component>> targets;
    for (const auto& component : object.Components()) {
        if (Has(component->Hooks(), kind)) {
            targets.emplace_back(component.get());
        }
    }
    for (const Ref<Component>& ref : targets) {
        Component* component = ref.Get();
        if (component == nullptr || !component->IsActiveAndEnabled()) {
            continue;
        }
        try {
            (component->*hook)(args...);
        } catch (...) {
            Log::Error("{} of {} failed: {}", name, component->ToString(),
                       detail::ExceptionText(std::current_exception()));
        }
    }
}

}  // namespace

PhysicsWorld::PhysicsWorld() {
    _matrix.fill(~0u);
    _pairFilter = std::make_unique<PairFilter>(*this);
    _world.getPairCache()->setOverlapFilterCallback(_pairFilter.get());
    _dispatcher.setNearCallback(&NearCallback);
    _world.setGravity(btVector3(0, 0, 0));  // gravity and drag are ours
    _world.setForceUpdateAllAabbs(false);
    currentWorld = this;
}

PhysicsWorld::~PhysicsWorld() {
    for (const auto& body : _bodies) {
        DropBody(*body);
    }
    for (const auto& record : _colliders) {
        if (record->object != nullptr) {
            _world.removeCollisionObject(record->object.get());
        }
    }
    if (currentWorld == this) {
        currentWorld = nullptr;
    }
}

void PhysicsWorld::CheckThread() const {
    if (std::this_thread::get_id() != _mainThread) {
        throw std::logic_error("Physics runs on the main thread only");
    }
}

void PhysicsWorld::Add(Collider& collider) {
    if (_colliderIndex.contains(&collider)) {
        return;
    }
    auto record = std::make_unique<ColliderRecord>();
    record->collider = &collider;
    record->id = _nextId++;
    record->owner.collider = record.get();
    _colliderIndex[&collider] = record.get();
    _colliders.push_back(std::move(record));
    _structureDirty = true;
}

void PhysicsWorld::Remove(Collider& collider) {
    const auto found = _colliderIndex.find(&collider);
    if (found == _colliderIndex.end()) {
        return;
    }
    ColliderRecord* record = found->second;
    if (record->body != nullptr) {
        DropBody(*record->body);  // its compound still points at this shape
    }
    if (record->object != nullptr) {
        _world.removeCollisionObject(record->object.get());
    }
    _colliderIndex.erase(found);
    std::erase_if(_colliders, [&](const auto& r) { return r.get() == record; });
    _structureDirty = true;
}

void PhysicsWorld::Changed(Collider& collider) {
    const auto found = _colliderIndex.find(&collider);
    if (found == _colliderIndex.end()) {
        return;
    }
    if (found->second->body != nullptr) {
        DropBody(*found->second->body);
    }
    found->second->dirty = true;
    _structureDirty = true;
}

void PhysicsWorld::Add(Rigidbody& body) {
    if (_bodyIndex.contains(&body)) {
        return;
    }
    auto record = std::make_unique<BodyRecord>();
    record->body = &body;
    record->owner.body = record.get();
    _bodyIndex[&body] = record.get();
    _bodies.push_back(std::move(record));
    _structureDirty = true;
}

void PhysicsWorld::Remove(Rigidbody& body) {
    const auto found = _bodyIndex.find(&body);
    if (found == _bodyIndex.end()) {
        return;
    }
    BodyRecord* record = found->second;
    DropBody(*record);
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
    _bodyIndex.erase(found);
    std::erase_if(_bodies, [&](const auto& r) { return r.get() == record; });
    _structureDirty = true;
}

void PhysicsWorld::Changed(Rigidbody& body) {
    if (const auto found = _bodyIndex.find(&body); found != _bodyIndex.end()) {
        DropBody(*found->second);
    }
}

void PhysicsWorld::Teleport(Rigidbody& body) {
    const auto found = _bodyIndex.find(&body);
    if (found == _bodyIndex.end() || found->second->rigid == nullptr) {
        return;
    }
    BodyRecord& record = *found->second;
    const btTransform pose = BodyPose(body);
    record.rigid->setWorldTransform(pose);
    record.rigid->setInterpolationWorldTransform(pose);
    _world.updateSingleAabb(record.rigid.get());
    record.version = body.GetTransform().Version();
    for (ColliderRecord* trigger : record.triggers) {
        trigger->object->setWorldTransform(pose * trigger->offset);
        _world.updateSingleAabb(trigger->object.get());
    }
}

void PhysicsWorld::DropBody(BodyRecord& record) {
    if (record.rigid != nullptr) {
        _world.removeRigidBody(record.rigid.get());
        record.rigid.reset();
    }
    record.compound.reset();
    record.solids.clear();
    record.triggers.clear();
    record.dirty = true;
    _structureDirty = true;
}

void PhysicsWorld::SetLayersCollide(int a, int b, bool collide) {
    if (a < 0 || b < 0 || a >= SceneObject::LayerCount || b >= SceneObject::LayerCount) {
        throw std::out_of_range(fmt::format("There is no layer pair {} and {}", a, b));
    }
    if (collide) {
        _matrix[a] |= 1u << b;
        _matrix[b] |= 1u << a;
    } else {
        _matrix[a] &= ~(1u << b);
        _matrix[b] &= ~(1u << a);
    }
}

int PhysicsWorld::LayerOf(const btCollisionObject& object) const {
    const auto* owner = static_cast<const ObjectOwner*>(object.getUserPointer());
    if (owner == nullptr) {
        return 0;
    }
    const Component& component = owner->collider != nullptr ? static_cast<const Component&>(*owner->collider->collider)
                                                            : static_cast<const Component&>(*owner->body->body);
    return component.GetSceneObject().Layer();
}

ColliderRecord* PhysicsWorld::Resolve(const btCollisionObject& object, int childIndex) const {
    const auto* owner = static_cast<const ObjectOwner*>(object.getUserPointer());
    if (owner == nullptr) {
        return nullptr;
    }
    if (owner->collider != nullptr) {
        return owner->collider;
    }
    const auto& solids = owner->body->solids;
    if (solids.size() == 1) {
        return solids.front();
    }
    return childIndex >= 0 && childIndex < static_cast<int>(solids.size()) ? solids[static_cast<size_t>(childIndex)]
                                                                           : nullptr;
}

BodyRecord* PhysicsWorld::MovingBodyOf(const ObjectOwner& owner) const {
    return owner.body != nullptr ? owner.body : owner.collider->body;
}

void PhysicsWorld::EnsureBuilt() {
    if (!_structureDirty) {
        return;
    }
    _structureDirty = false;

    for (const auto& record : _colliders) {
        Rigidbody* attached = record->collider->AttachedRigidbody();
        const auto found = attached != nullptr ? _bodyIndex.find(attached) : _bodyIndex.end();
        BodyRecord* body = found != _bodyIndex.end() ? found->second : nullptr;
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
        if (record->dirty && record->body != nullptr) {
            DropBody(*record->body);
        }
    }
    _structureDirty = false;  // the drops above are handled now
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
    if (record.object != nullptr) {
        _world.removeCollisionObject(record.object.get());
        record.object.reset();
    }
    const Collider& collider = *record.collider;
    record.shape = MakeShape(collider.Shape(), collider.GetTransform().LossyScale());
    const btTransform pose = ColliderPose(collider);
    record.offset = btTransform::getIdentity();
    if (record.body != nullptr) {
        record.offset = BodyPose(*record.body->body).inverse() * pose;
    }
    record.version = collider.GetTransform().Version();
    record.dirty = false;
    if (record.body != nullptr && !collider.IsTrigger()) {
        return;
    }

    record.object = std::make_unique<btCollisionObject>();
    record.object->setCollisionShape(record.shape.get());
    record.object->setWorldTransform(pose);
    record.object->setUserPointer(&record.owner);
    record.object->setFriction(Friction);
    int flags = collider.IsTrigger() ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0;
    if (record.body != nullptr) {
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        record.object->setActivationState(DISABLE_DEACTIVATION);
    } else {
        flags |= btCollisionObject::CF_STATIC_OBJECT;
        // Pairs of two sleepers are never tested: a static trigger stays awake to see sleeping bodies in it.
        record.object->setActivationState(collider.IsTrigger() ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    }
    record.object->setCollisionFlags(flags);
    _world.addCollisionObject(record.object.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
}

void PhysicsWorld::RebuildBody(BodyRecord& record) {
    if (record.rigid != nullptr) {
        _world.removeRigidBody(record.rigid.get());
        record.rigid.reset();
    }
    record.compound.reset();
    record.solids.clear();
    record.triggers.clear();
    for (const auto& collider : _colliders) {
        if (collider->body == &record) {
            (collider->collider->IsTrigger() ? record.triggers : record.solids).push_back(collider.get());
        }
    }

    Rigidbody& body = *record.body;
    btCollisionShape* shape = nullptr;
    if (record.solids.size() == 1 && record.solids.front()->offset == btTransform::getIdentity()) {
        shape = record.solids.front()->shape.get();
    } else if (!record.solids.empty()) {
        record.compound = std::make_unique<btCompoundShape>(false, static_cast<int>(record.solids.size()));
        for (ColliderRecord* solid : record.solids) {
            record.compound->addChildShape(solid->offset, solid->shape.get());
        }
        shape = record.compound.get();
    } else {
        record.empty = std::make_unique<btEmptyShape>();
        shape = record.empty.get();
    }

    const float mass = body.IsKinematic() ? 0.0f : body.Mass();
    btVector3 inertia(0, 0, 0);
    if (mass > 0) {
        if (record.solids.empty()) {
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
        const float smallest = std::min({size.x(), size.y(), size.z()});
        rigid.setCcdMotionThreshold(smallest * 0.5f);
        rigid.setCcdSweptSphereRadius(smallest * 0.4f);
    }
    rigid.setLinearFactor(ToBt(FreezeMask(body.Constraints(), false)));
    rigid.setAngularFactor(ToBt(FreezeMask(body.Constraints(), true)));
    rigid.setDamping(0, 0);
    _world.addRigidBody(&rigid, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    rigid.setGravity(btVector3(0, 0, 0));
    rigid.setLinearVelocity(ToBt(body.Velocity()));
    rigid.setAngularVelocity(ToBt(body.AngularVelocity()));
    if (body.IsSleeping() && !body.IsKinematic()) {
        rigid.setActivationState(ISLAND_SLEEPING);
    }
    record.version = body.GetTransform().Version();
    record.dirty = false;
}

void PhysicsWorld::SyncTransforms() {
    EnsureBuilt();
    for (const auto& record : _bodies) {
        Rigidbody& body = *record->body;
        if (body.GetTransform().Version() != record->version) {
            Teleport(body);
            record->rigid->activate(true);
        }
    }
    for (const auto& record : _colliders) {
        if (record->object == nullptr || record->body != nullptr) {
            continue;
        }
        const std::uint64_t version = record->collider->GetTransform().Version();
        if (version != record->version) {
            record->version = version;
            record->object->setWorldTransform(ColliderPose(*record->collider));
            _world.updateSingleAabb(record->object.get());
        }
    }
}

void PhysicsWorld::SyncIn(float step) {
    SyncTransforms();
    for (const auto& record : _bodies) {
        Rigidbody& body = *record->body;
        btRigidBody& rigid = *record->rigid;
        if (body._targetPosition || body._targetRotation) {
            const btTransform current = rigid.getWorldTransform();
            const btTransform target(body._targetRotation ? ToBt(*body._targetRotation) : current.getRotation(),
                                     body._targetPosition ? ToBt(*body._targetPosition) : current.getOrigin());
            body._targetPosition.reset();
            body._targetRotation.reset();
            rigid.setWorldTransform(target);
            if (!body.IsKinematic()) {
                rigid.setInterpolationWorldTransform(target);  // kinematic bodies take their speed from the move
            }
            _world.updateSingleAabb(&rigid);
        }
        for (ColliderRecord* trigger : record->triggers) {
            trigger->object->setWorldTransform(rigid.getWorldTransform() * trigger->offset);
            _world.updateSingleAabb(trigger->object.get());
        }
        record->arrivingVelocity = Vec3(0);
        if (body.IsKinematic()) {
            continue;
        }
        if (body._sleepRequested) {
            body._sleepRequested = false;
            rigid.setLinearVelocity(btVector3(0, 0, 0));
            rigid.setAngularVelocity(btVector3(0, 0, 0));
            rigid.setActivationState(ISLAND_SLEEPING);
        }
        if (body._wakeRequested) {
            body._wakeRequested = false;
            rigid.activate(true);
        }
        if (!rigid.isActive()) {
            body._pendingAcceleration = body._pendingTorque = Vec3(0);
            body._pendingAngularAcceleration = body._pendingAngularImpulse = Vec3(0);
            continue;
        }

        const Vec3 linearFreedom = FreezeMask(body.Constraints(), false);
        const Vec3 angularFreedom = FreezeMask(body.Constraints(), true);
        Vec3 velocity = body._velocity + (body._pendingAcceleration + (body.UseGravity() ? gravity : Vec3(0))) * step;
        velocity = velocity / (1 + body.Drag() * step) * linearFreedom;

        const Vec3 angularImpulse = body._pendingTorque * step + body._pendingAngularImpulse;
        Vec3 spin = body._angularVelocity + body._pendingAngularAcceleration * step +
                    FromBt(rigid.getInvInertiaTensorWorld() * ToBt(angularImpulse));
        spin = spin / (1 + body.AngularDrag() * step) * angularFreedom;

        body._pendingAcceleration = body._pendingTorque = Vec3(0);
        body._pendingAngularAcceleration = body._pendingAngularImpulse = Vec3(0);
        rigid.setLinearVelocity(ToBt(velocity));
        rigid.setAngularVelocity(ToBt(spin));
        record->arrivingVelocity = velocity;
    }
}

void PhysicsWorld::SyncOut() {
    for (const auto& record : _bodies) {
        Rigidbody& body = *record->body;
        const btRigidBody& rigid = *record->rigid;
        const btTransform& pose = rigid.getWorldTransform();
        Transform& transform = body.GetTransform();
        if (record->version != transform.Version() || rigid.isActive()) {
            transform.SetPositionAndRotation(FromBt(pose.getOrigin()), FromBt(pose.getRotation()));
            record->version = transform.Version();
        }
        body._velocity = FromBt(rigid.getLinearVelocity());
        body._angularVelocity = FromBt(rigid.getAngularVelocity());
        body._sleeping = !body.IsKinematic() && !rigid.isActive();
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
        SyncIn(step);
        _world.stepSimulation(step, 0, step);
        SyncOut();
    } catch (...) {
        _stepping = false;
        throw;
    }
    std::vector<TouchingPair> current;
    GatherContacts(current);
    DispatchContacts(std::move(current));
    _stepping = false;
}

bool PhysicsWorld::Heard(ColliderRecord& record) {
    if (record.heardAt != _steps) {
        const auto listens = [](const SceneObject& object) {
            return std::ranges::any_of(object.Components(), [](const auto& component) {
                return Has(component->Hooks(), Hook::Collision) || Has(component->Hooks(), Hook::Trigger);
            });
        };
        record.heardAt = _steps;
        record.heard = listens(record.collider->GetSceneObject()) ||
                       (record.body != nullptr && listens(record.body->body->GetSceneObject()));
    }
    return record.heard;
}

void PhysicsWorld::GatherContacts(std::vector<TouchingPair>& pairs) {
    // Pairs that nobody listens to are left out: a listener added later hears them enter.
    _steps++;
    std::unordered_map<std::uint64_t, size_t> byKey;
    byKey.reserve(_touching.size() * 2);
    const int count = _dispatcher.getNumManifolds();
    for (int i = 0; i < count; ++i) {
        const btPersistentManifold& manifold = *_dispatcher.getManifoldByIndexInternal(i);
        const btCollisionObject& objectA = *manifold.getBody0();
        const btCollisionObject& objectB = *manifold.getBody1();
        const bool trigger = !objectA.hasContactResponse() || !objectB.hasContactResponse();
        const float reach = trigger ? 0.0f : ContactOffset;
        for (int p = 0; p < manifold.getNumContacts(); ++p) {
            const btManifoldPoint& point = manifold.getContactPoint(p);
            if (point.getDistance() > reach) {
                continue;
            }
            ColliderRecord* a = Resolve(objectA, point.m_index0);
            ColliderRecord* b = Resolve(objectB, point.m_index1);
            if (a == nullptr || b == nullptr || (!Heard(*a) && !Heard(*b))) {
                continue;
            }
            if (a->id > b->id) {
                std::swap(a, b);
            }
            const bool swapped = a != Resolve(objectA, point.m_index0);
            const std::uint64_t key = (static_cast<std::uint64_t>(a->id) << 32) | b->id;
            auto [slot, added] = byKey.try_emplace(key, pairs.size());
            if (added) {
                pairs.push_back({.key = key,
                                 .a = a->collider,
                                 .b = b->collider,
                                 .bodyA = a->body != nullptr ? a->body->body : nullptr,
                                 .bodyB = b->body != nullptr ? b->body->body : nullptr,
                                 .trigger = trigger,
                                 .points = {}});
            }
            const Vec3 normal = FromBt(point.m_normalWorldOnB) * (swapped ? -1.0f : 1.0f);
            const Vec3 middle = (FromBt(point.getPositionWorldOnA()) + FromBt(point.getPositionWorldOnB())) * 0.5f;
            pairs[slot->second].points.push_back({middle, normal, point.getDistance(), point.getAppliedImpulse()});
        }
    }
}

void PhysicsWorld::DispatchContacts(std::vector<TouchingPair> current) {
    std::unordered_map<std::uint64_t, const TouchingPair*> previous;
    for (const TouchingPair& pair : _touching) {
        previous[pair.key] = &pair;
    }
    std::vector<TouchingPair> gone;
    {
        std::unordered_map<std::uint64_t, bool> now;
        for (const TouchingPair& pair : current) {
            now[pair.key] = true;
        }
        for (TouchingPair& pair : _touching) {
            if (!now.contains(pair.key)) {
                gone.push_back(std::move(pair));
            }
        }
    }
    std::vector<bool> wasTouching;
    wasTouching.reserve(current.size());
    for (const TouchingPair& pair : current) {
        wasTouching.push_back(previous.contains(pair.key));
    }
    previous.clear();
    _touching = std::move(current);
    // No step can start inside a report, so this list stays put while they run.
    const std::vector<TouchingPair>& reported = _touching;

    // Each side hears from the other; the objects of both the collider and its body get the report.
    const auto report = [this](const TouchingPair& pair, bool fromA, int phase) {
        Collider* self = (fromA ? pair.a : pair.b).Get();
        Collider* other = (fromA ? pair.b : pair.a).Get();
        if (self == nullptr || other == nullptr) {
            return;
        }
        Rigidbody* selfBody = (fromA ? pair.bodyA : pair.bodyB).Get();
        std::array<SceneObject*, 2> objects{&self->GetSceneObject(), nullptr};
        if (selfBody != nullptr && &selfBody->GetSceneObject() != objects[0]) {
            objects[1] = &selfBody->GetSceneObject();
        }
        const Hook wanted = pair.trigger ? Hook::Trigger : Hook::Collision;
        const auto listens = [wanted](const SceneObject* object) {
            return object != nullptr && std::ranges::any_of(object->Components(), [wanted](const auto& component) {
                       return Has(component->Hooks(), wanted);
                   });
        };
        if (!listens(objects[0]) && !listens(objects[1])) {
            return;
        }
        std::array<Ref<SceneObject>, 2> refs{objects[0], objects[1]};
        if (pair.trigger) {
            for (const Ref<SceneObject>& ref : refs) {
                if (SceneObject* object = ref.Get(); object != nullptr && (other = (fromA ? pair.b : pair.a).Get())) {
                    if (phase == 0) {
                        CallHooks(*object, Hook::Trigger, "OnTriggerEnter", &Component::OnTriggerEnter, *other);
                    } else if (phase == 2) {
                        CallHooks(*object, Hook::Trigger, "OnTriggerExit", &Component::OnTriggerExit, *other);
                    }
                }
            }
            return;
        }
        Collision collision;
        collision.collider = other;
        collision.rigidbody = (fromA ? pair.bodyB : pair.bodyA).Get();
        collision.relativeVelocity = ArrivingVelocity(selfBody) - ArrivingVelocity(collision.rigidbody);
        for (const TouchingPair::Point& point : pair.points) {
            const Vec3 normal = fromA ? point.normalOnA : -point.normalOnA;
            collision.contacts.push_back({point.point, normal, point.separation, self, other});
            collision.impulse += normal * point.impulse;
        }
        static constexpr std::array<const char*, 3> Names{"OnCollisionEnter", "OnCollisionStay", "OnCollisionExit"};
        static constexpr std::array<void (Component::*)(const Collision&), 3> Hooks{
            &Component::OnCollisionEnter, &Component::OnCollisionStay, &Component::OnCollisionExit};
        for (const Ref<SceneObject>& ref : refs) {
            if (SceneObject* object = ref.Get(); object != nullptr && (fromA ? pair.b : pair.a)) {
                CallHooks(*object, Hook::Collision, Names[phase], Hooks[phase], std::as_const(collision));
            }
        }
    };

    for (size_t i = 0; i < reported.size(); ++i) {
        const int phase = wasTouching[i] ? 1 : 0;
        if (reported[i].trigger && phase == 1) {
            continue;
        }
        report(reported[i], true, phase);
        report(reported[i], false, phase);
    }
    for (TouchingPair& pair : gone) {
        pair.points.clear();
        report(pair, true, 2);
        report(pair, false, 2);
    }
}

Vec3 PhysicsWorld::ArrivingVelocity(const Rigidbody* body) const {
    if (body == nullptr) {
        return Vec3(0);
    }
    if (body->IsKinematic()) {
        return body->Velocity();
    }
    const auto found = _bodyIndex.find(body);
    return found != _bodyIndex.end() ? found->second->arrivingVelocity : body->Velocity();
}

bool PhysicsWorld::Accepts(const Collider& collider, int mask, QueryTriggers triggers) const {
    if (collider.IsTrigger()) {
        const bool hit = triggers == QueryTriggers::UseGlobal ? queriesHitTriggers : triggers == QueryTriggers::Collide;
        if (!hit) {
            return false;
        }
    }
    return (static_cast<std::uint32_t>(mask) & (1u << collider.GetSceneObject().Layer())) != 0;
}

RaycastHit PhysicsWorld::MakeHit(const ColliderRecord& record, Vec3 point, Vec3 normal, float distance) const {
    return {.point = point,
            .normal = normal,
            .distance = distance,
            .collider = record.collider,
            .rigidbody = record.body != nullptr ? record.body->body : nullptr};
}

namespace {

/// Lets Bullet skip whole objects that the query cannot want; child shapes are sorted out per hit.
bool MayWant(const PhysicsWorld& world, const btBroadphaseProxy* proxy, int mask, QueryTriggers triggers) {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const auto* owner = static_cast<const ObjectOwner*>(object->getUserPointer());
    if (owner == nullptr) {
        return false;
    }
    return owner->body != nullptr || world.Accepts(*owner->collider->collider, mask, triggers);
}

class OverlapCallback : public btCollisionWorld::ContactResultCallback {
public:
    OverlapCallback(PhysicsWorld& world, const btCollisionObject& query, int mask, QueryTriggers triggers,
                    std::vector<ColliderRecord*>& found, size_t limit)
        : _world(&world), _query(&query), _mask(mask), _triggers(triggers), _found(&found), _limit(limit) {
        m_collisionFilterGroup = -1;
        m_collisionFilterMask = -1;
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return _found->size() < _limit && MayWant(*_world, proxy, _mask, _triggers);
    }

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrapper0, int, int index0,
                             const btCollisionObjectWrapper* wrapper1, int, int index1) override {
        if (point.getDistance() > 0 || _found->size() >= _limit) {
            return 0;
        }
        const bool firstIsQuery = wrapper0->getCollisionObject() == _query;
        const btCollisionObject& other = *(firstIsQuery ? wrapper1 : wrapper0)->getCollisionObject();
        ColliderRecord* record = _world->Resolve(other, firstIsQuery ? index1 : index0);
        if (record != nullptr && _world->Accepts(*record->collider, _mask, _triggers) &&
            std::ranges::find(*_found, record) == _found->end()) {
            _found->push_back(record);
        }
        return 0;
    }

private:
    PhysicsWorld* _world;
    const btCollisionObject* _query;
    int _mask;
    QueryTriggers _triggers;
    std::vector<ColliderRecord*>* _found;
    size_t _limit;
};

class RayCallback : public btCollisionWorld::RayResultCallback {
public:
    RayCallback(const PhysicsWorld& world, Vec3 origin, Vec3 direction, float length, int mask, QueryTriggers triggers,
                bool all, const std::vector<ColliderRecord*>& skip, std::vector<RaycastHit>& hits)
        : _world(&world),
          _origin(origin),
          _direction(direction),
          _length(length),
          _mask(mask),
          _triggers(triggers),
          _all(all),
          _skip(&skip),
          _hits(&hits) {
        m_collisionFilterGroup = -1;
        m_collisionFilterMask = -1;
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override { return MayWant(*_world, proxy, _mask, _triggers); }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorld) override {
        const int child = result.m_localShapeInfo != nullptr ? result.m_localShapeInfo->m_triangleIndex : -1;
        ColliderRecord* record = _world->Resolve(*result.m_collisionObject, child);
        if (record == nullptr || !_world->Accepts(*record->collider, _mask, _triggers) ||
            std::ranges::find(*_skip, record) != _skip->end()) {
            return m_closestHitFraction;
        }
        const btVector3 normal =
            normalInWorld ? result.m_hitNormalLocal
                          : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        const float distance = result.m_hitFraction * _length;
        const RaycastHit hit = _world->MakeHit(*record, _origin + _direction * distance, FromBt(normal), distance);
        m_collisionObject = result.m_collisionObject;
        if (_all) {
            _hits->push_back(hit);
            return m_closestHitFraction;
        }
        m_closestHitFraction = result.m_hitFraction;
        if (_hits->empty()) {
            _hits->push_back(hit);
        } else {
            _hits->front() = hit;
        }
        return result.m_hitFraction;
    }

private:
    const PhysicsWorld* _world;
    Vec3 _origin;
    Vec3 _direction;
    float _length;
    int _mask;
    QueryTriggers _triggers;
    bool _all;
    const std::vector<ColliderRecord*>* _skip;
    std::vector<RaycastHit>* _hits;
};

class SweepCallback : public btCollisionWorld::ConvexResultCallback {
public:
    SweepCallback(const PhysicsWorld& world, float length, int mask, QueryTriggers triggers, bool all,
                  const std::vector<ColliderRecord*>& skip, std::vector<RaycastHit>& hits)
        : _world(&world),
          _length(length),
          _mask(mask),
          _triggers(triggers),
          _all(all),
          _skip(&skip),
          _hits(&hits),
          _firstHit(hits.size()) {
        m_collisionFilterGroup = -1;
        m_collisionFilterMask = -1;
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override { return MayWant(*_world, proxy, _mask, _triggers); }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorld) override {
        const int child = result.m_localShapeInfo != nullptr ? result.m_localShapeInfo->m_triangleIndex : -1;
        ColliderRecord* record = _world->Resolve(*result.m_hitCollisionObject, child);
        if (record == nullptr || !_world->Accepts(*record->collider, _mask, _triggers) ||
            std::ranges::find(*_skip, record) != _skip->end()) {
            return m_closestHitFraction;
        }
        const btVector3 normal =
            normalInWorld ? result.m_hitNormalLocal
                          : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        const RaycastHit hit =
            _world->MakeHit(*record, FromBt(result.m_hitPointLocal), FromBt(normal), result.m_hitFraction * _length);
        if (_all) {
            // One hit a collider: a compound reports each of its parts.
            const auto same = std::find_if(_hits->begin() + static_cast<std::ptrdiff_t>(_firstHit), _hits->end(),
                                           [&](const RaycastHit& h) { return h.collider == hit.collider; });
            if (same == _hits->end()) {
                _hits->push_back(hit);
            } else if (hit.distance < same->distance) {
                *same = hit;
            }
            return m_closestHitFraction;
        }
        m_closestHitFraction = result.m_hitFraction;
        if (_hits->size() == _firstHit) {
            _hits->push_back(hit);
        } else {
            _hits->back() = hit;
        }
        return result.m_hitFraction;
    }

private:
    const PhysicsWorld* _world;
    float _length;
    int _mask;
    QueryTriggers _triggers;
    bool _all;
    const std::vector<ColliderRecord*>* _skip;
    std::vector<RaycastHit>* _hits;
    size_t _firstHit;
};

}  // namespace

void PhysicsWorld::Overlap(btCollisionShape& shape, const btTransform& pose, int mask, QueryTriggers triggers,
                           std::vector<ColliderRecord*>& found, size_t limit) {
    CheckThread();
    EnsureBuilt();
    btCollisionObject query;
    query.setCollisionShape(&shape);
    query.setWorldTransform(pose);
    OverlapCallback callback(*this, query, mask == Physics::DefaultLayers ? Physics::AllLayers : mask, triggers, found,
                             limit);
    _world.contactTest(&query, callback);
}

void PhysicsWorld::Ray(Vec3 origin, Vec3 direction, float maxDistance, int mask, QueryTriggers triggers, bool all,
                       std::vector<RaycastHit>& hits) {
    CheckThread();
    EnsureBuilt();
    direction = Normalized(direction);
    if (direction == Vec3(0) || !(maxDistance >= 0)) {
        return;
    }
    mask = mask == Physics::DefaultLayers ? DefaultRayLayers : mask;

    // Bullet's ray misses the collider it starts in: find those first, at distance 0.
    std::vector<ColliderRecord*> inside;
    btSphereShape probe(PointProbeRadius);
    Overlap(probe, Pose(origin, Identity), mask, triggers, inside);
    for (ColliderRecord* record : inside) {
        hits.push_back(MakeHit(*record, origin, -direction, 0));
        if (!all) {
            return;
        }
    }

    const float length = std::min(maxDistance, MaximumQueryDistance);
    const Vec3 end = origin + direction * length;
    RayCallback callback(*this, origin, direction, length, mask, triggers, all, inside, hits);
    _world.rayTest(ToBt(origin), ToBt(end), callback);
}

void PhysicsWorld::Sweep(btConvexShape& shape, Vec3 origin, Quat orientation, Vec3 direction, float maxDistance,
                         int mask, QueryTriggers triggers, bool all, std::vector<RaycastHit>& hits) {
    CheckThread();
    EnsureBuilt();
    direction = Normalized(direction);
    if (!(maxDistance >= 0)) {
        return;
    }
    mask = mask == Physics::DefaultLayers ? DefaultRayLayers : mask;

    // Bullet's sweep misses what it starts inside: those are reported at distance 0.
    std::vector<ColliderRecord*> inside;
    Overlap(shape, Pose(origin, orientation), mask, triggers, inside);
    for (ColliderRecord* record : inside) {
        hits.push_back(MakeHit(*record, origin, -direction, 0));
        if (!all) {
            return;
        }
    }
    const float length = std::min(maxDistance, MaximumQueryDistance);
    if (direction == Vec3(0) || length <= 0) {
        return;
    }
    SweepCallback callback(*this, length, mask, triggers, all, inside, hits);
    _world.convexSweepTest(&shape, Pose(origin, orientation), Pose(origin + direction * length, orientation), callback);
}

// ---- Physics -------------------------------------------------------------------------------------------

Physics::Physics() {
    if (instance != nullptr) {
        throw std::logic_error("Only one Physics system may run at a time");
    }
    _world = std::make_unique<PhysicsWorld>();
    instance = this;

    // Colliders and bodies enabled before physics was added join now.
    std::vector<Scene*> scenes = Application::Current().Scenes().LoadedScenes();
    scenes.push_back(&Application::Current().Scenes().KeptScene());
    for (Scene* scene : scenes) {
        for (Rigidbody* body : scene->FindAll<Rigidbody>()) {
            if (body->IsActiveAndEnabled()) {
                _world->Add(*body);
            }
        }
        for (Collider* collider : scene->FindAll<Collider>()) {
            if (collider->IsActiveAndEnabled()) {
                _world->Add(*collider);
            }
        }
    }
}

Physics::~Physics() {
    _world.reset();
    if (instance == this) {
        instance = nullptr;
    }
}

Physics& Physics::Instance() {
    if (instance == nullptr) {
        throw std::logic_error("No Physics system runs: add one with AddSystem<Physics>()");
    }
    return *instance;
}

bool Physics::Exists() {
    return instance != nullptr;
}

void Physics::FixedStep() {
    if (_world->autoSimulation) {
        _world->Step(Time::FixedDeltaTime);
    }
}

void Physics::Simulate(float step) {
    if (step <= 0) {
        return;
    }
    Instance()._world->Step(step);
}

bool Physics::AutoSimulation() {
    return Instance()._world->autoSimulation;
}
void Physics::SetAutoSimulation(bool enabled) {
    Instance()._world->autoSimulation = enabled;
}
Vec3 Physics::Gravity() {
    return Instance()._world->gravity;
}
void Physics::SetGravity(Vec3 gravity) {
    Instance()._world->gravity = gravity;
}
bool Physics::QueriesHitTriggers() {
    return Instance()._world->queriesHitTriggers;
}
void Physics::SetQueriesHitTriggers(bool hit) {
    Instance()._world->queriesHitTriggers = hit;
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    Instance()._world->SetLayersCollide(a, b, !ignore);
}

bool Physics::GetIgnoreLayerCollision(int a, int b) {
    return !Instance()._world->LayersCollide(a, b);
}

int Physics::CollisionMaskOf(int layer) {
    int mask = 0;
    for (int other = 0; other < SceneObject::LayerCount; ++other) {
        if (Instance()._world->LayersCollide(layer, other)) {
            mask |= static_cast<int>(1u << other);
        }
    }
    return mask;
}

void Physics::SyncTransforms() {
    Instance()._world->CheckThread();
    Instance()._world->SyncTransforms();
}

void Physics::Register(Collider& collider) {
    if (instance != nullptr) {
        instance->_world->Add(collider);
    }
}
void Physics::Unregister(Collider& collider) {
    if (instance != nullptr) {
        instance->_world->Remove(collider);
    }
}
void Physics::Refresh(Collider& collider) {
    if (instance != nullptr) {
        instance->_world->Changed(collider);
    }
}
void Physics::Register(Rigidbody& body) {
    if (instance != nullptr) {
        instance->_world->Add(body);
    }
}
void Physics::Unregister(Rigidbody& body) {
    if (instance != nullptr) {
        instance->_world->Remove(body);
    }
}
void Physics::Refresh(Rigidbody& body) {
    if (instance != nullptr) {
        instance->_world->Changed(body);
    }
}
void Physics::Teleport(Rigidbody& body) {
    if (instance != nullptr) {
        instance->_world->EnsureBuilt();
        instance->_world->Teleport(body);
    }
}

// ---- Queries -------------------------------------------------------------------------------------------

bool Physics::Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggers triggers) {
    std::vector<RaycastHit> hits;
    Instance()._world->Ray(origin, direction, maxDistance, layerMask, triggers, false, hits);
    if (hits.empty()) {
        return false;
    }
    hit = hits.front();
    return true;
}

bool Physics::Raycast(Vec3 origin, Vec3 direction, float maxDistance, int layerMask, QueryTriggers triggers) {
    RaycastHit hit;
    return Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(Vec3 origin, Vec3 direction, float maxDistance, int layerMask,
                                            QueryTriggers triggers) {
    std::vector<RaycastHit> hits;
    Instance()._world->Ray(origin, direction, maxDistance, layerMask, triggers, true, hits);
    return hits;
}

namespace {

/// A capsule between two points, as a Bullet shape and the pose that stands it between them.
struct CapsuleBetween {
    btCapsuleShape shape;
    Vec3 center;
    Quat rotation;

    CapsuleBetween(Vec3 point1, Vec3 point2, float radius)
        : shape(std::max(radius, 1e-4f), glm::length(point2 - point1)),
          center((point1 + point2) * 0.5f),
          rotation(glm::rotation(axis::Up,
                                 Normalized(point2 - point1) == Vec3(0) ? axis::Up : Normalized(point2 - point1))) {}
};

}  // namespace

bool Physics::SphereCast(Vec3 origin, float radius, Vec3 direction, RaycastHit& hit, float maxDistance, int layerMask,
                         QueryTriggers triggers) {
    btSphereShape shape(std::max(radius, 1e-4f));
    std::vector<RaycastHit> hits;
    Instance()._world->Sweep(shape, origin, Identity, direction, maxDistance, layerMask, triggers, false, hits);
    if (hits.empty()) {
        return false;
    }
    hit = hits.front();
    return true;
}

std::vector<RaycastHit> Physics::SphereCastAll(Vec3 origin, float radius, Vec3 direction, float maxDistance,
                                               int layerMask, QueryTriggers triggers) {
    btSphereShape shape(std::max(radius, 1e-4f));
    std::vector<RaycastHit> hits;
    Instance()._world->Sweep(shape, origin, Identity, direction, maxDistance, layerMask, triggers, true, hits);
    return hits;
}

int Physics::SphereCastNonAlloc(Vec3 origin, float radius, Vec3 direction, std::span<RaycastHit> results,
                                float maxDistance, int layerMask, QueryTriggers triggers) {
    const std::vector<RaycastHit> hits = SphereCastAll(origin, radius, direction, maxDistance, layerMask, triggers);
    const size_t count = std::min(hits.size(), results.size());
    std::copy_n(hits.begin(), count, results.begin());
    return static_cast<int>(count);
}

bool Physics::BoxCast(Vec3 center, Vec3 halfExtents, Vec3 direction, RaycastHit& hit, Quat orientation,
                      float maxDistance, int layerMask, QueryTriggers triggers) {
    btBoxShape shape(ToBt(glm::max(glm::abs(halfExtents), Vec3(1e-4f))));
    std::vector<RaycastHit> hits;
    Instance()._world->Sweep(shape, center, orientation, direction, maxDistance, layerMask, triggers, false, hits);
    if (hits.empty()) {
        return false;
    }
    hit = hits.front();
    return true;
}

std::vector<RaycastHit> Physics::BoxCastAll(Vec3 center, Vec3 halfExtents, Vec3 direction, Quat orientation,
                                            float maxDistance, int layerMask, QueryTriggers triggers) {
    btBoxShape shape(ToBt(glm::max(glm::abs(halfExtents), Vec3(1e-4f))));
    std::vector<RaycastHit> hits;
    Instance()._world->Sweep(shape, center, orientation, direction, maxDistance, layerMask, triggers, true, hits);
    return hits;
}

bool Physics::CapsuleCast(Vec3 point1, Vec3 point2, float radius, Vec3 direction, RaycastHit& hit, float maxDistance,
                          int layerMask, QueryTriggers triggers) {
    CapsuleBetween capsule(point1, point2, radius);
    std::vector<RaycastHit> hits;
    Instance()._world->Sweep(capsule.shape, capsule.center, capsule.rotation, direction, maxDistance, layerMask,
                             triggers, false, hits);
    if (hits.empty()) {
        return false;
    }
    hit = hits.front();
    return true;
}

std::vector<RaycastHit> Physics::CapsuleCastAll(Vec3 point1, Vec3 point2, float radius, Vec3 direction,
                                                float maxDistance, int layerMask, QueryTriggers triggers) {
    CapsuleBetween capsule(point1, point2, radius);
    std::vector<RaycastHit> hits;
    Instance()._world->Sweep(capsule.shape, capsule.center, capsule.rotation, direction, maxDistance, layerMask,
                             triggers, true, hits);
    return hits;
}

namespace {

std::vector<Collider*> Colliders(const std::vector<ColliderRecord*>& records) {
    std::vector<Collider*> colliders;
    colliders.reserve(records.size());
    for (const ColliderRecord* record : records) {
        colliders.push_back(record->collider);
    }
    return colliders;
}

}  // namespace

std::vector<Collider*> Physics::OverlapSphere(Vec3 center, float radius, int layerMask, QueryTriggers triggers) {
    btSphereShape shape(std::max(radius, 1e-4f));
    std::vector<ColliderRecord*> found;
    Instance()._world->Overlap(shape, Pose(center, Identity), layerMask, triggers, found);
    return Colliders(found);
}

int Physics::OverlapSphereNonAlloc(Vec3 center, float radius, std::span<Collider*> results, int layerMask,
                                   QueryTriggers triggers) {
    btSphereShape shape(std::max(radius, 1e-4f));
    thread_local std::vector<ColliderRecord*> found;
    found.clear();
    Instance()._world->Overlap(shape, Pose(center, Identity), layerMask, triggers, found, results.size());
    for (size_t i = 0; i < found.size(); ++i) {
        results[i] = found[i]->collider;
    }
    return static_cast<int>(found.size());
}

std::vector<Collider*> Physics::OverlapBox(Vec3 center, Vec3 halfExtents, Quat orientation, int layerMask,
                                           QueryTriggers triggers) {
    btBoxShape shape(ToBt(glm::max(glm::abs(halfExtents), Vec3(1e-4f))));
    std::vector<ColliderRecord*> found;
    Instance()._world->Overlap(shape, Pose(center, orientation), layerMask, triggers, found);
    return Colliders(found);
}

std::vector<Collider*> Physics::OverlapCapsule(Vec3 point1, Vec3 point2, float radius, int layerMask,
                                               QueryTriggers triggers) {
    CapsuleBetween capsule(point1, point2, radius);
    std::vector<ColliderRecord*> found;
    Instance()._world->Overlap(capsule.shape, Pose(capsule.center, capsule.rotation), layerMask, triggers, found);
    return Colliders(found);
}

bool Physics::CheckSphere(Vec3 center, float radius, int layerMask, QueryTriggers triggers) {
    btSphereShape shape(std::max(radius, 1e-4f));
    std::vector<ColliderRecord*> found;
    Instance()._world->Overlap(shape, Pose(center, Identity), layerMask, triggers, found, 1);
    return !found.empty();
}

}  // namespace rotfang
