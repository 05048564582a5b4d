/*
 * Resolves the `ObjectOwner` behind a Bullet object to the body it moves with, its layer and the
 * collider touched. An owner names either a collider or a body, and the methods branch on which.
 */
#include "engine/physics/physics_records.hpp"

#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/scene/scene_object.hpp"

namespace rotfang {

BodyRecord* ObjectOwner::MovingBody() const {
    return body != nullptr ? body : collider->body;
}

int ObjectOwner::CurrentLayer() const {
    const Component& component = collider != nullptr ? static_cast<const Component&>(*collider->collider)
                                                     : static_cast<const Component&>(*body->body);
    return component.GetSceneObject().Layer();
}

ColliderRecord* ObjectOwner::ColliderOf(const btCollisionObject& object, int childIndex) {
    const ObjectOwner* owner = Of(object);
    if (owner == nullptr) {
        return nullptr;
    }
    if (owner->collider != nullptr) {
        return owner->collider;
    }
    const auto& solids = owner->body->solids;
    // A lone solid may be the body's shape itself, with no compound around it, so the index is not
    // consulted. With two solids, index 2 or -1 gives null.
    if (solids.size() == 1) {
        return solids.front();
    }
    return childIndex >= 0 && childIndex < static_cast<int>(solids.size()) ? solids[static_cast<size_t>(childIndex)]
                                                                           : nullptr;
}

}  // namespace rotfang
