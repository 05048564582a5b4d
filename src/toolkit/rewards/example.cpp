/*
 * Connects authored settings to a flying reward controller found in the same scene. Start looks
 * the controller up once, and StartFx then computes a new segment from the current positions,
 * picks camera and motion, and passes everything to StartAtoB. It does not stop earlier flights,
 * so calls may overlap.
 */
#include "toolkit/rewards/example.hpp"

#include "engine/animation/animator.hpp"
#include "engine/core/enum_names.hpp"
#include "engine/core/log.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_object.hpp"
#include "toolkit/rewards/a_to_b_fx_controller.hpp"
#include "toolkit/rewards/a_to_b_utiles.hpp"

namespace rotfang {

void Example::Describe(Fields<Example>& fields) {
    fields.Add("type", &Example::_type);
    fields.Add("count", &Example::Count);
    fields.Required("motionPreset", &Example::_motionPreset);
    fields.Add("inputPointA", &Example::_inputPointA);
    fields.Add("inputPointB", &Example::_inputPointB);
    fields.Add("reverse", &Example::_reverse);
    fields.Add("anim", &Example::_anim);
    fields.Add("trigger", &Example::_trigger);
    fields.Add("overrideCamera", &Example::overrideCamera);
    fields.Method("StartFx", &Example::StartFx);
}

void Example::Start() {
    if (const Scene* scene = GetSceneObject().GetScene()) {
        const std::vector<AtoBFxController*> controllers = scene->FindAll<AtoBFxController>();
        if (!controllers.empty()) {
            // The first controller found is kept; one added to the scene later is not picked up.
            _controller = controllers.front();
        }
    }
}

void Example::StartFx() {
    AtoBFxController* controller = _controller.Get();
    if (controller == nullptr) {
        Log::Error("{} found no flying reward controller in its scene", ToString());
        return;
    }
    Camera* camera = overrideCamera ? overrideCamera.Get() : controller->MainCamera();
    _segment = AtoBUtiles::CalculateSegment(_inputPointA, _inputPointB, camera, controller->DistanceFromCamera());
    // Without a preset the defaults of MotionData apply, such as a duration of 3 seconds.
    const MotionData motion = _motionPreset ? _motionPreset->Data : MotionData{};
    // The enum value's name selects the body, so the controller's list needs an entry spelled the
    // same way.
    controller->StartAtoB(
        Count, std::string(EnumName(_type)), _segment, motion, _reverse, [] {},
        [animator = _anim, trigger = _trigger] {
            // The callback holds the animator and the trigger name rather than this component, so
            // it still works if the component is gone by then. The animator itself is checked on
            // landing.
            if (Animator* alive = animator.Get()) {
                alive->SetTrigger(trigger);
            }
        });
}

}  // namespace rotfang
