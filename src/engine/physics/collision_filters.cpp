/*
 * Decides in two stages which pairs of Bullet objects get contacts. `PairFilter` judges what
 * rarely changes, namely which bodies the two sides move with and whether either is a trigger,
 * when the broadphase considers a pair. The dispatcher's near callback then checks the layers of
 * each surviving pair every time pairs are dispatched, before Bullet's own narrowphase runs.
 */
#include "engine/physics/collision_filters.hpp"

#include "engine/physics/layer_matrix.hpp"
#include "engine/physics/physics_records.hpp"
#include "engine/physics/rigidbody.hpp"

namespace rotfang {

namespace {

const btCollisionObject& ObjectOf(const btBroadphaseProxy& proxy) {
    return *static_cast<const btCollisionObject*>(proxy.m_clientObject);
}

bool IsTrigger(const btCollisionObject& object) {
    return (object.getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
}

bool IsDynamic(const BodyRecord* body) {
    return body != nullptr && !body->body->IsKinematic();
}

// An object without an owner record counts as being on layer 0.
int LayerOf(const btCollisionObject& object) {
    const ObjectOwner* owner = ObjectOwner::Of(object);
    return owner != nullptr ? owner->layer : 0;
}

}  // namespace

// Objects without an owner are let through. Otherwise a kinematic body meeting a static collider
// or another kinematic body is dropped unless one side is a trigger, since neither would be
// pushed.
bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
    const btCollisionObject& a = ObjectOf(*proxy0);
    const btCollisionObject& b = ObjectOf(*proxy1);
    const ObjectOwner* ownerA = ObjectOwner::Of(a);
    const ObjectOwner* ownerB = ObjectOwner::Of(b);
    if (ownerA == nullptr || ownerB == nullptr) {
        return true;
    }
    const BodyRecord* bodyA = ownerA->MovingBody();
    const BodyRecord* bodyB = ownerB->MovingBody();
    if (bodyA == bodyB) {
        return false;  // two static colliders, or parts of one body
    }
    return IsTrigger(a) || IsTrigger(b) || IsDynamic(bodyA) || IsDynamic(bodyB);
}

LayerFilteringDispatcher::LayerFilteringDispatcher(btCollisionConfiguration& configuration, const LayerMatrix& layers)
    : btCollisionDispatcher(&configuration), _layers(&layers) {
    setNearCallback(&NearCallback);
}

void LayerFilteringDispatcher::NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                                            const btDispatcherInfo& info) {
    // Only this class installs the callback, so the dispatcher is always one of ours.
    const LayerMatrix& layers = *static_cast<LayerFilteringDispatcher&>(dispatcher)._layers;
    if (!layers.Collide(LayerOf(ObjectOf(*pair.m_pProxy0)), LayerOf(ObjectOf(*pair.m_pProxy1)))) {
        // The pair may have touched before its layers were set apart. Bullet keeps those contact
        // points in the pair's algorithm, and as the default callback is skipped nothing would
        // renew them; left in place, they would still be solved and reported. Emptied manifolds
        // have no contacts, so `ContactReports::Gather` passes over them.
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

}  // namespace rotfang
