/*
 * Enters the physics components in the type registry, giving the collider types `Collider` as a
 * further type to be known by.
 */
#include "engine/physics/physics_types.hpp"

#include "engine/physics/character_controller.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/layer_collision_matrix.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/scene/component_types.hpp"

namespace rotfang {

void RegisterPhysicsTypes(TypeRegistry& types) {
    RegisterComponent<BoxCollider, Collider>(types, "BoxCollider");
    RegisterComponent<SphereCollider, Collider>(types, "SphereCollider");
    RegisterComponent<CapsuleCollider, Collider>(types, "CapsuleCollider");
    RegisterComponent<CharacterController, Collider, CapsuleCollider>(types, "CharacterController");
    RegisterComponent<Rigidbody>(types, "Rigidbody");
    // Registered directly, not through `RegisterComponent` like the entries above.
    types.Register<LayerCollisionMatrix>("LayerCollisionMatrix");
}

}  // namespace rotfang
