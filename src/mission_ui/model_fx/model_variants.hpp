#pragma once

#include "engine/content/fields.hpp"
#include "engine/core/event.hpp"
#include "engine/scene/component.hpp"

#include <cstdint>
#include <vector>

namespace rotfang {

enum class StepType : std::int32_t { Left, Right };

/// Turns the clip events of a humanoid model ("Step" with the foot, "MeleeHit") into events the unit's
/// sounds and its melee weapon listen to. A failing listener is logged and the others still hear it.
class HumanoidAnimationListener : public Component {
public:
    static void Describe(Fields<HumanoidAnimationListener>&) {}
    /// Makes "Step" and "MeleeHit" callable from clips.
    static void ExposeClipEvents();

    void Step(StepType type);
    void MeleeHit();

    Event<StepType> Stepped;
    Event<> OnMeleeHit;

private:
    void StepFoot(int foot);
};

/// Picks one look per group of alternative model parts as the unit is made: one member of each group,
/// drawn evenly, stays and is shown; the others are destroyed.
///
///     SkinVariation: {variants: [[Head/Cap, Head/Hood, Head/Bare], [Torso/Shirt, Torso/Vest]]}
class SkinVariation : public Component {
public:
    static void Describe(Fields<SkinVariation>& fields);

    void Awake() override;

private:
    std::vector<std::vector<Ref<SceneObject>>> _variants;
};

}  // namespace rotfang
