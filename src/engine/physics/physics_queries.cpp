// The queries of `Physics`: rays, sweeps and overlaps against the colliders of the world.

#include "engine/physics/bullet_math.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/shape_builder.hpp"
#include "engine/scene/scene_object.hpp"

#include <algorithm>
#include <optional>

namespace rotfang {

namespace {

/// Rays and sweeps reach no farther than this, so that Bullet's boxes stay finite.
constexpr float MaximumQueryDistance = 10000;
/// A ray that starts within this distance of a collider's inside starts inside it.
constexpr float PointProbeRadius = 0.001f;
// Every bit but that of layer 2: 1 << 2 is 4, and ~4 leaves bit 2 clear and all others set.
constexpr int DefaultRayLayers = ~(1 << Physics::IgnoreRaycastLayer);

/// What one query asks for: the layers it sees, and whether it sees triggers.
struct QueryFilter {
    // One bit per layer, with the default of the query already put in by Ray, Sweep or the overlap
    // functions.
    int mask;
    QueryTriggers triggers;
    // The world's setting, which counts only while `triggers` is UseGlobal.
    bool hitTriggersByDefault;

    // A trigger must pass the trigger rule first, then every collider must have its layer's bit in
    // the mask. A collider on layer 2 tests bit 4, which the default ray mask lacks, so it is
    // refused. The unsigned shift keeps layer 31 well defined.
    bool Accepts(const Collider& collider) const {
        if (collider.IsTrigger()) {
            const bool hit =
                triggers == QueryTriggers::UseGlobal ? hitTriggersByDefault : triggers == QueryTriggers::Collide;
            if (!hit) {
                return false;
            }
        }
        return (static_cast<std::uint32_t>(mask) & (1u << collider.GetSceneObject().Layer())) != 0;
    }

    /// Lets Bullet skip whole objects that the query cannot want; child shapes are sorted out per hit.
    bool MayWant(const btBroadphaseProxy* proxy) const {
        // The broadphase proxy of a collision object holds that object as its client pointer,
        // which is what makes the cast valid.
        const ObjectOwner* owner = ObjectOwner::Of(*static_cast<const btCollisionObject*>(proxy->m_clientObject));
        // A body may hold several colliders with different layers and trigger settings, so it
        // passes here and Accepts decides for each child later. A collider without a body can be
        // judged at once. An object without an owner is skipped.
        return owner != nullptr && (owner->body != nullptr || Accepts(*owner->collider->collider));
    }
};

// Reads the world's trigger setting anew for each query, so a change to it holds from the next
// query on.
QueryFilter FilterFor(const PhysicsWorld& world, int mask, QueryTriggers triggers) {
    return {.mask = mask, .triggers = triggers, .hitTriggersByDefault = world.queriesHitTriggers};
}

// The rigidbody stays null for a collider that belongs to no body.
RaycastHit MakeHit(const ColliderRecord& record, Vec3 point, Vec3 normal, float distance) {
    return {.point = point,
            .normal = normal,
            .distance = distance,
            .collider = record.collider,
            .rigidbody = record.body != nullptr ? record.body->body : nullptr};
}

// Gathers the colliders that touch a query object, each once, into the caller's list. Bullet asks
// needsCollision for each object near the query, then calls addSingleResult for each contact point
// of those let through. The list and the query object are held by pointer and must outlive the
// callback.
class OverlapCallback : public btCollisionWorld::ContactResultCallback {
public:
    OverlapCallback(const QueryFilter& filter, const btCollisionObject& query, std::vector<ColliderRecord*>& found,
                    size_t limit)
        : _filter(filter), _query(&query), _found(&found), _limit(limit) {
        // All bits are set, so that Bullet's groups and masks shut nothing out and QueryFilter
        // alone decides.
        m_collisionFilterGroup = -1;
        m_collisionFilterMask = -1;
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        // Once the list is full, further objects are turned away before their shapes are tested.
        return _found->size() < _limit && _filter.MayWant(proxy);
    }

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrapper0, int, int index0,
                             const btCollisionObjectWrapper* wrapper1, int, int index1) override {
        // A positive distance means that the shapes are near but apart. The limit is checked again
        // because one object can yield many contact points after needsCollision let it through.
        if (point.getDistance() > 0 || _found->size() >= _limit) {
            return 0;
        }
        // The query may stand on either side of the contact, so the other side, with its child
        // index, is picked by comparing addresses.
        const bool firstIsQuery = wrapper0->getCollisionObject() == _query;
        const btCollisionObject& other = *(firstIsQuery ? wrapper1 : wrapper0)->getCollisionObject();
        ColliderRecord* record = ObjectOwner::ColliderOf(other, firstIsQuery ? index1 : index0);
        // Several contact points, or several parts, can lead to the same record; the search keeps
        // it from being listed twice.
        if (record != nullptr && _filter.Accepts(*record->collider) &&
            std::ranges::find(*_found, record) == _found->end()) {
            _found->push_back(record);
        }
        return 0;
    }

private:
    QueryFilter _filter;
    const btCollisionObject* _query;
    std::vector<ColliderRecord*>* _found;
    size_t _limit;
};

/// What rays and sweeps share: the filter, the colliders already found inside at the start, and the hits.
/// Each hit is at a fraction of the query's length.
template <typename BulletCallback>
class HitCallback : public BulletCallback {
public:
    bool needsCollision(btBroadphaseProxy* proxy) const override { return _filter.MayWant(proxy); }

protected:
    // The size of `hits` is remembered at the start, so that hits already in the list, such as
    // those found inside, are not overwritten by KeepClosest.
    HitCallback(const QueryFilter& filter, float length, bool all, const std::vector<ColliderRecord*>& skip,
                std::vector<RaycastHit>& hits)
        : _filter(filter), _length(length), _all(all), _skip(&skip), _hits(&hits), _firstHit(hits.size()) {
        this->m_collisionFilterGroup = -1;
        this->m_collisionFilterMask = -1;
    }

    /// The hit on a child shape of an object, or nothing where the query does not want that collider.
    std::optional<RaycastHit> Hit(const btCollisionObject& object, const btCollisionWorld::LocalShapeInfo* shapeInfo,
                                  const btVector3& normal, bool normalInWorld, float fraction) const {
        // For a compound shape Bullet gives the child's index in m_triangleIndex. Without shape
        // info there is no child to name, and -1 is passed on.
        const int child = shapeInfo != nullptr ? shapeInfo->m_triangleIndex : -1;
        const ColliderRecord* record = ObjectOwner::ColliderOf(object, child);
        // Colliders in the skip list were already reported at distance 0 and must not turn up a
        // second time.
        if (record == nullptr || !_filter.Accepts(*record->collider) ||
            std::ranges::find(*_skip, record) != _skip->end()) {
            return std::nullopt;
        }
        // A normal in the object's space is turned by its rotation alone; a direction takes no
        // translation.
        const btVector3 worldNormal = normalInWorld ? normal : object.getWorldTransform().getBasis() * normal;
        // The point is a placeholder that the callers fill in. The distance scales the fraction:
        // 0.25 of a query 20 long is 5.
        return MakeHit(*record, Vec3(0), FromBt(worldNormal), fraction * _length);
    }

    /// Keeps the hit as the closest so far, and tells Bullet to look no farther.
    btScalar KeepClosest(const RaycastHit& hit, btScalar fraction) {
        // Bullet compares later candidates with this fraction, so what still arrives is closer and
        // may replace the hit kept before.
        this->m_closestHitFraction = fraction;
        // The first hit of this query is appended and later ones overwrite it, so the query adds
        // one entry at most.
        if (_hits->size() == _firstHit) {
            _hits->push_back(hit);
        } else {
            _hits->back() = hit;
        }
        return fraction;
    }

    QueryFilter _filter;
    float _length;
    // Read by SweepCallback; a ray always passes false.
    bool _all;
    const std::vector<ColliderRecord*>* _skip;
    std::vector<RaycastHit>* _hits;
    size_t _firstHit;  ///< Hits before this one came from elsewhere.
};

/// The closest hit along a ray.
class RayCallback : public HitCallback<btCollisionWorld::RayResultCallback> {
public:
    RayCallback(const QueryFilter& filter, Vec3 origin, Vec3 direction, float length,
                const std::vector<ColliderRecord*>& skip, std::vector<RaycastHit>& hits)
        : HitCallback(filter, length, false, skip, hits), _origin(origin), _direction(direction) {}

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorld) override {
        std::optional<RaycastHit> hit = Hit(*result.m_collisionObject, result.m_localShapeInfo, result.m_hitNormalLocal,
                                            normalInWorld, result.m_hitFraction);
        if (!hit) {
            // Handing back the unchanged fraction makes the ray go on as if the refused collider
            // were not there.
            return m_closestHitFraction;
        }
        // Relies on a direction of length 1, which Ray ensures, since the distance is measured
        // along it.
        hit->point = _origin + _direction * hit->distance;
        // Bullet's hasHit() looks at this member, so it is set along with the fraction.
        m_collisionObject = result.m_collisionObject;
        return KeepClosest(*hit, result.m_hitFraction);
    }

private:
    Vec3 _origin;
    Vec3 _direction;
};

// The hits of a moving convex shape: either the closest one, or one for each collider along the
// way when `all` is set.
class SweepCallback : public HitCallback<btCollisionWorld::ConvexResultCallback> {
public:
    SweepCallback(const QueryFilter& filter, float length, bool all, const std::vector<ColliderRecord*>& skip,
                  std::vector<RaycastHit>& hits)
        : HitCallback(filter, length, all, skip, hits) {}

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorld) override {
        std::optional<RaycastHit> hit = Hit(*result.m_hitCollisionObject, result.m_localShapeInfo,
                                            result.m_hitNormalLocal, normalInWorld, result.m_hitFraction);
        if (!hit) {
            return m_closestHitFraction;
        }
        // Despite its name this point is in world space; Bullet's own ClosestConvexResultCallback
        // takes it as a world point too.
        hit->point = FromBt(result.m_hitPointLocal);
        if (_all) {
            // One hit a collider: a compound reports each of its parts.
            const auto same = std::find_if(_hits->begin() + static_cast<std::ptrdiff_t>(_firstHit), _hits->end(),
                                           [&](const RaycastHit& h) { return h.collider == hit->collider; });
            // A collider seen for the first time is added; otherwise the nearer part wins. Parts
            // at distances 4 and then 3 leave a single hit at 3.
            if (same == _hits->end()) {
                _hits->push_back(*hit);
            } else if (hit->distance < same->distance) {
                *same = *hit;
            }
            // The fraction stays as it was, so Bullet does not cut the sweep short and colliders
            // farther on are reported as well.
            return m_closestHitFraction;
        }
        return KeepClosest(*hit, result.m_hitFraction);
    }
};

/// Colliders that overlap a shape placed at a pose; stops at `limit`.
void Overlap(PhysicsWorld& world, btCollisionShape& shape, const btTransform& pose, int mask, QueryTriggers triggers,
             std::vector<ColliderRecord*>& found, size_t limit = SIZE_MAX) {
    // Must come before the test, so that it runs against a prepared world.
    world.Prepare();
    // A temporary object that is never added to the world; it only carries the shape and pose for
    // contactTest.
    btCollisionObject query;
    query.setCollisionShape(&shape);
    query.setWorldTransform(pose);
    OverlapCallback callback(FilterFor(world, mask == Physics::DefaultLayers ? Physics::AllLayers : mask, triggers),
                             query, found, limit);
    world.Bullet().contactTest(&query, callback);
}

/// Bullet's rays and sweeps miss what they start inside: this finds those and reports them at distance 0.
/// Returns whether that answers the query already.
bool HitsInside(PhysicsWorld& world, btCollisionShape& shape, const btTransform& pose, Vec3 direction, int mask,
                QueryTriggers triggers, bool all, std::vector<ColliderRecord*>& inside, std::vector<RaycastHit>& hits) {
    // Runs without a limit, so `inside` holds every accepted collider at the start, and the sweep
    // can then skip them all.
    Overlap(world, shape, pose, mask, triggers, inside);
    for (const ColliderRecord* record : inside) {
        // Nothing was crossed to get here, so there is no real surface point: the query's own
        // origin stands in, with a normal facing back along the direction.
        hits.push_back(MakeHit(*record, FromBt(pose.getOrigin()), -direction, 0));
        // When one hit is wanted, nothing can be closer than distance 0. When all are wanted, each
        // is listed and the result is false, so that the sweep still runs.
        if (!all) {
            return true;
        }
    }
    return false;
}

// Appends at most one hit: a collider around the origin if there is one, else the closest along
// the ray. The origin is probed with a tiny sphere first, because the ray test itself does not
// report what it starts in.
void Ray(PhysicsWorld& world, Vec3 origin, Vec3 direction, float maxDistance, int mask, QueryTriggers triggers,
         std::vector<RaycastHit>& hits) {
    world.Prepare();
    direction = Normalized(direction);
    // Written as a negated comparison so that a NaN distance is refused along with negative ones.
    if (direction == Vec3(0) || !(maxDistance >= 0)) {
        return;
    }
    mask = mask == Physics::DefaultLayers ? DefaultRayLayers : mask;

    std::vector<ColliderRecord*> inside;
    btSphereShape probe(PointProbeRadius);
    if (HitsInside(world, probe, Pose(origin, Identity), direction, mask, triggers, false, inside, hits)) {
        return;
    }
    // The default distance of 1e30 becomes 10000 here, while 25 stays 25.
    const float length = std::min(maxDistance, MaximumQueryDistance);
    // `inside` is empty by now, since any collider in it would have ended the query above.
    RayCallback callback(FilterFor(world, mask, triggers), origin, direction, length, inside, hits);
    world.Bullet().rayTest(ToBt(origin), ToBt(origin + direction * length), callback);
}

// Moves a shape along a line without turning it and appends the closest hit, or one hit for each
// collider. What the shape overlaps at the start comes first, at distance 0.
void Sweep(PhysicsWorld& world, btConvexShape& shape, Vec3 origin, Quat orientation, Vec3 direction, float maxDistance,
           int mask, QueryTriggers triggers, bool all, std::vector<RaycastHit>& hits) {
    world.Prepare();
    direction = Normalized(direction);
    // A zero direction is not refused yet, unlike in Ray: overlaps at the start are still reported
    // for it.
    if (!(maxDistance >= 0)) {
        return;
    }
    mask = mask == Physics::DefaultLayers ? DefaultRayLayers : mask;

    std::vector<ColliderRecord*> inside;
    if (HitsInside(world, shape, Pose(origin, orientation), direction, mask, triggers, all, inside, hits)) {
        return;
    }
    const float length = std::min(maxDistance, MaximumQueryDistance);
    // Without a direction or a length there is no path to sweep, and the hits found at the start
    // are the whole answer.
    if (direction == Vec3(0) || length <= 0) {
        return;
    }
    SweepCallback callback(FilterFor(world, mask, triggers), length, all, inside, hits);
    // Both poses share one orientation, so the shape slides and does not rotate on its way.
    world.Bullet().convexSweepTest(&shape, Pose(origin, orientation), Pose(origin + direction * length, orientation),
                                   callback);
}

// Leaves `hit` untouched when nothing was found, so callers must look at the result before reading
// it.
bool FirstOf(const std::vector<RaycastHit>& hits, RaycastHit& hit) {
    if (hits.empty()) {
        return false;
    }
    hit = hits.front();
    return true;
}

// Keeps the order in which the records were found.
std::vector<Collider*> CollidersOf(const std::vector<ColliderRecord*>& records) {
    std::vector<Collider*> colliders;
    colliders.reserve(records.size());
    for (const ColliderRecord* record : records) {
        colliders.push_back(record->collider);
    }
    return colliders;
}

}  // namespace

bool Physics::Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggers triggers) {
    std::vector<RaycastHit> hits;
    Ray(*Instance()._world, origin, direction, maxDistance, layerMask, triggers, hits);
    return FirstOf(hits, hit);
}

bool Physics::Raycast(Vec3 origin, Vec3 direction, float maxDistance, int layerMask, QueryTriggers triggers) {
    // Takes the hit that the other overload fills in and drops it; the query costs the same.
    RaycastHit hit;
    return Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

// The closest hit alone is kept, so the front of the list is the answer. `hit` is written only
// when this returns true.
bool Physics::SphereCast(Vec3 origin, float radius, Vec3 direction, RaycastHit& hit, float maxDistance, int layerMask,
                         QueryTriggers triggers) {
    btSphereShape shape = QuerySphere(radius);
    std::vector<RaycastHit> hits;
    Sweep(*Instance()._world, shape, origin, Identity, direction, maxDistance, layerMask, triggers, false, hits);
    return FirstOf(hits, hit);
}

// The hits are not sorted by distance: overlaps at the start lead, and the rest follow in the
// order Bullet reports them. The same holds for the box and capsule versions.
std::vector<RaycastHit> Physics::SphereCastAll(Vec3 origin, float radius, Vec3 direction, float maxDistance,
                                               int layerMask, QueryTriggers triggers) {
    btSphereShape shape = QuerySphere(radius);
    std::vector<RaycastHit> hits;
    Sweep(*Instance()._world, shape, origin, Identity, direction, maxDistance, layerMask, triggers, true, hits);
    return hits;
}

bool Physics::BoxCast(Vec3 center, Vec3 halfExtents, Vec3 direction, RaycastHit& hit, Quat orientation,
                      float maxDistance, int layerMask, QueryTriggers triggers) {
    // The shape lives on the stack, which is enough because the query is over before this function
    // returns.
    btBoxShape shape = QueryBox(halfExtents);
    std::vector<RaycastHit> hits;
    Sweep(*Instance()._world, shape, center, orientation, direction, maxDistance, layerMask, triggers, false, hits);
    return FirstOf(hits, hit);
}

std::vector<RaycastHit> Physics::BoxCastAll(Vec3 center, Vec3 halfExtents, Vec3 direction, Quat orientation,
                                            float maxDistance, int layerMask, QueryTriggers triggers) {
    btBoxShape shape = QueryBox(halfExtents);
    std::vector<RaycastHit> hits;
    Sweep(*Instance()._world, shape, center, orientation, direction, maxDistance, layerMask, triggers, true, hits);
    return hits;
}

bool Physics::CapsuleCast(Vec3 point1, Vec3 point2, float radius, Vec3 direction, RaycastHit& hit, float maxDistance,
                          int layerMask, QueryTriggers triggers) {
    // Works out the shape, centre and rotation from the two points, so the capsule can go through
    // the same Sweep as spheres and boxes.
    CapsuleBetween capsule(point1, point2, radius);
    std::vector<RaycastHit> hits;
    Sweep(*Instance()._world, capsule.shape, capsule.center, capsule.rotation, direction, maxDistance, layerMask,
          triggers, false, hits);
    return FirstOf(hits, hit);
}

std::vector<RaycastHit> Physics::CapsuleCastAll(Vec3 point1, Vec3 point2, float radius, Vec3 direction,
                                                float maxDistance, int layerMask, QueryTriggers triggers) {
    CapsuleBetween capsule(point1, point2, radius);
    std::vector<RaycastHit> hits;
    Sweep(*Instance()._world, capsule.shape, capsule.center, capsule.rotation, direction, maxDistance, layerMask,
          triggers, true, hits);
    return hits;
}

// Each collider is named once, however many contacts it has with the sphere.
std::vector<Collider*> Physics::OverlapSphere(Vec3 center, float radius, int layerMask, QueryTriggers triggers) {
    btSphereShape shape = QuerySphere(radius);
    std::vector<ColliderRecord*> found;
    Overlap(*Instance()._world, shape, Pose(center, Identity), layerMask, triggers, found);
    return CollidersOf(found);
}

int Physics::OverlapSphereNonAlloc(Vec3 center, float radius, std::span<Collider*> results, int layerMask,
                                   QueryTriggers triggers) {
    btSphereShape shape = QuerySphere(radius);
    // Keeps its storage between calls on the same thread, so repeated queries need not allocate
    // the list again.
    thread_local std::vector<ColliderRecord*> found;
    // Must come before Overlap, which counts what is already in the list against the limit: 3
    // leftovers would leave room for 1 in a buffer of 4.
    found.clear();
    // The buffer's size as the limit keeps the copy below within bounds. An empty buffer gives a
    // limit of 0 and a result of 0. Entries past the returned count are left as they were.
    Overlap(*Instance()._world, shape, Pose(center, Identity), layerMask, triggers, found, results.size());
    for (size_t i = 0; i < found.size(); ++i) {
        results[i] = found[i]->collider;
    }
    return static_cast<int>(found.size());
}

// Asks the broadphase alone and never compares shapes, hence the looser answer than
// OverlapSphereNonAlloc gives.
int Physics::OverlapBoundsNonAlloc(Vec3 low, Vec3 high, std::span<Collider*> results, int layerMask,
                                   QueryTriggers triggers) {
    /// Takes each collider behind the broadphase's boxes that the filter accepts, up to the buffer's size.
    class Collect : public btBroadphaseAabbCallback {
    public:
        Collect(const QueryFilter& filter, std::span<Collider*> results) : _filter(filter), _results(results) {}

        bool process(const btBroadphaseProxy* proxy) override {
            const ObjectOwner* owner = ObjectOwner::Of(*static_cast<const btCollisionObject*>(proxy->m_clientObject));
            if (owner == nullptr) {
                return true;
            }
            // A collider without a body is offered by itself. For a body each of its solids is
            // offered, even one that lies outside the region, because the box found is that of the
            // whole body.
            if (owner->collider != nullptr) {
                Keep(*owner->collider);
            } else if (owner->body != nullptr) {
                for (const ColliderRecord* solid : owner->body->solids) {
                    Keep(*solid);
                }
            }
            // True tells the broadphase to go on with the next box.
            return true;
        }

        int Count() const { return _count; }

    private:
        void Keep(const ColliderRecord& record) {
            // A full buffer makes this refuse everything further, so the count never passes the
            // buffer's size.
            if (_count < static_cast<int>(_results.size()) && _filter.Accepts(*record.collider)) {
                _results[static_cast<size_t>(_count++)] = record.collider;
            }
        }

        QueryFilter _filter;
        std::span<Collider*> _results;
        int _count = 0;
    };

    PhysicsWorld& world = *Instance()._world;
    // The broadphase is read directly here, without Overlap, so the world has to be prepared by
    // hand.
    world.Prepare();
    Collect collect(FilterFor(world, layerMask == DefaultLayers ? AllLayers : layerMask, triggers), results);
    world.Bullet().getBroadphase()->aabbTest(ToBt(low), ToBt(high), collect);
    return collect.Count();
}

// The half extents reach from the centre to the faces, in the box's own axes, which the
// orientation turns.
std::vector<Collider*> Physics::OverlapBox(Vec3 center, Vec3 halfExtents, Quat orientation, int layerMask,
                                           QueryTriggers triggers) {
    btBoxShape shape = QueryBox(halfExtents);
    std::vector<ColliderRecord*> found;
    Overlap(*Instance()._world, shape, Pose(center, orientation), layerMask, triggers, found);
    return CollidersOf(found);
}

std::vector<Collider*> Physics::OverlapCapsule(Vec3 point1, Vec3 point2, float radius, int layerMask,
                                               QueryTriggers triggers) {
    // The capsule's pose is derived from its end points, so no orientation is asked for.
    CapsuleBetween capsule(point1, point2, radius);
    std::vector<ColliderRecord*> found;
    Overlap(*Instance()._world, capsule.shape, Pose(capsule.center, capsule.rotation), layerMask, triggers, found);
    return CollidersOf(found);
}

bool Physics::CheckSphere(Vec3 center, float radius, int layerMask, QueryTriggers triggers) {
    btSphereShape shape = QuerySphere(radius);
    std::vector<ColliderRecord*> found;
    // A limit of 1 is enough for a yes or no: after the first accepted collider the remaining
    // objects are turned away untested.
    Overlap(*Instance()._world, shape, Pose(center, Identity), layerMask, triggers, found, 1);
    return !found.empty();
}

}  // namespace rotfang
