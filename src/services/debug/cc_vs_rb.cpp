/*
 * Moves a test object a little on every fixed step, through one of two physics components, and
 * fills a scene with copies of such an object.
 */
#include "services/debug/cc_vs_rb.hpp"

#include "engine/core/random.hpp"
#include "engine/physics/character_controller.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/scene/application.hpp"
#include "engine/scene/content_system.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/template.hpp"
#include "engine/scene/transform.hpp"
#include "toolkit/random/random_points.hpp"

namespace rotfang {

void CCVsRB::Describe(Fields<CCVsRB>& fields) {
    fields.Add("isCc", &CCVsRB::_isCc);
}

void CCVsRB::Awake() {
    SceneObject& object = GetSceneObject();
    // Looks up both components whichever mode is set; a missing one leaves its reference empty and
    // that mode idle.
    if (CharacterController* controller = object.GetComponent<CharacterController>()) {
        _cc = *controller;
    }
    if (Rigidbody* body = object.GetComponent<Rigidbody>()) {
        _rb = *body;
    }
}

void CCVsRB::FixedUpdate() {
    // Scaling by the step's time keeps the speed at one unit a second: a step of 0.02 s moves 0.02
    // units. The direction is a fixed axis, whatever way the object faces.
    const Vec3 step = axis::Forward * GameTime().DeltaTime();
    if (_isCc) {
        if (CharacterController* controller = _cc.Get()) {
            // The controller takes an offset, whereas the body below takes a target position.
            controller->Move(step);
        }
    } else if (Rigidbody* body = _rb.Get()) {
        body->MovePosition(body->Position() + step);
    }
}

void CCVsRBController::Describe(Fields<CCVsRBController>& fields) {
    fields.Required("template", &CCVsRBController::_template);
    fields.Bounded("amount", &CCVsRBController::_amount, 0, 100000);
}

void CCVsRBController::Awake() {
    Template* made = _template.Get();
    if (made == nullptr) {
        return;
    }
    Random& random = SharedRandom();
    // All copies are made within this one call, so a large amount lands in a single frame; 0 makes
    // none.
    for (int copy = 0; copy < _amount; ++copy) {
        // The random point lies within one unit of the origin, so one at distance 0.5 ends up 5000
        // units out. The controller's own position plays no part.
        made->Instantiate(ContentSystem::Current().Assets(), {.scene = GetSceneObject().GetScene(),
                                                              .position = InsideUnitSphere(random) * ScatterRadius,
                                                              .rotation = Identity});
    }
}

}  // namespace rotfang
