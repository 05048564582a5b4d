/*
 * Forwards footstep and melee clip events to listeners, and cuts a model's alternative parts down
 * to one per group when it wakes. Clip calls enter through the exposed names and leave as the two
 * events; the skin choice shares nothing with them.
 */
#include "mission_ui/model_fx/model_variants.hpp"

#include "engine/animation/animatable.hpp"
#include "engine/core/random.hpp"
#include "engine/scene/application.hpp"
#include "engine/scene/lifecycle.hpp"
#include "engine/scene/scene_object.hpp"

namespace rotfang {

void HumanoidAnimationListener::ExposeClipEvents() {
    ComponentFunctions::Expose("Step", &HumanoidAnimationListener::StepFoot);
    ComponentFunctions::Expose("MeleeHit", &HumanoidAnimationListener::MeleeHit);
}

void HumanoidAnimationListener::StepFoot(int foot) {
    // Only 1 counts as Right; 0 or a stray 7 from a clip becomes Left, so a clip can't raise a
    // value outside the enum.
    Step(foot == static_cast<int>(StepType::Right) ? StepType::Right : StepType::Left);
}

void HumanoidAnimationListener::Step(StepType type) {
    Stepped.Raise(type);
}

void HumanoidAnimationListener::MeleeHit() {
    OnMeleeHit.Raise();
}

void SkinVariation::Describe(Fields<SkinVariation>& fields) {
    fields.Add("variants", &SkinVariation::_variants);
}

void SkinVariation::Awake() {
    Random& random = SharedRandom();
    for (const std::vector<Ref<SceneObject>>& group : _variants) {
        if (group.empty()) {
            continue;
        }
        // The draw is over slots, so an empty reference takes part in it like a real member.
        const size_t kept = static_cast<size_t>(random.Range(0, static_cast<int>(group.size())));
        for (size_t i = 0; i < group.size(); ++i) {
            SceneObject* member = group[i].Get();
            if (member == nullptr) {
                continue;
            }
            if (i == kept) {
                member->SetActive(true);
            } else {
                Destroy(*member);
            }
        }
    }
}

}  // namespace rotfang
