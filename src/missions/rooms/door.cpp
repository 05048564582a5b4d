#include "missions/rooms/door.hpp"

#include "combat/units/layers.hpp"
#include "engine/animation/animator.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/scene/scene_object.hpp"
#include "toolkit/core/safe_invoke.hpp"

namespace rotfang {

namespace {

constexpr const char* OpenedTrigger = "Opened";

bool OnPlayerLayer(const SceneObject& object) {
    return object.Layer() == Layers::Player || object.Layer() == Layers::PlayerNoClip;
}

}  // namespace

void Door::Describe(Fields<Door>& fields) {
    fields.Add("direction", &Door::_direction);
    fields.Add("enterClip", &Door::_enterClip);
}

void Door::Open() {
    if (auto* animator = GetSceneObject().GetComponentInChildren<Animator>()) {
        animator->SetTrigger(OpenedTrigger);
    }
}

void Door::OnTriggerEnter(Collider& other) {
    if (!IsPlayerCollider(other)) {
        return;
    }
    _enterClip.Play2D();
    SafeInvoke(OnPlayerEntered);
    OnPlayerEntered.Clear();
}

void Door::OnDestroy() {
    OnPlayerEntered.Clear();
}

bool IsPlayerCollider(const Collider& collider) {
    if (OnPlayerLayer(collider.GetSceneObject())) {
        return true;
    }
    const Rigidbody* body = collider.AttachedRigidbody();
    return body != nullptr && OnPlayerLayer(body->GetSceneObject());
}

}  // namespace rotfang
