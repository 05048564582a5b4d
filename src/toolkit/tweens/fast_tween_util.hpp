#pragma once

#include "engine/scene/scene_object.hpp"
#include "toolkit/tweens/fast_tween.hpp"

namespace rotfang {

/// Ready-made pulsations: a text label that swells and flashes a colour (a currency the player lacks),
/// and any object that swells. Both start from the unit scale and end there, in white for the text;
/// what the target had before is not restored.
class FastTweenUtil {
public:
    static constexpr int DefaultPulsationAmount = 2;
    /// Seconds per pulsation, half out and half back.
    static constexpr float DefaultPuslationDuration = 0.2f;
    static constexpr float DefaultTargetScale = 1.1f;

    /// A label is a component whose colour can be set.
    template <typename Label>
        requires Tintable<Label> && std::derived_from<Label, Component>
    static Routine PulsateText(Label& label, Color targetColor, int pulsationAmount = DefaultPulsationAmount,
                               float pulsationDuration = DefaultPuslationDuration,
                               float targetScale = DefaultTargetScale) {
        return PulsateTextOn(Ref<Label>(label), targetColor, pulsationAmount, pulsationDuration, targetScale);
    }

    static Routine PulsateObject(Transform& target, int pulsationAmount = DefaultPulsationAmount,
                                 float pulsationDuration = DefaultPuslationDuration,
                                 float targetScale = DefaultTargetScale);

private:
    static constexpr Vec3 StartScale{1, 1, 1};

    template <typename Label>
    static Routine PulsateTextOn(Ref<Label> label, Color targetColor, int pulsationAmount, float pulsationDuration,
                                 float targetScale) {
        const Vec3 peak = label->GetTransform().LocalScale() * targetScale;
        for (int pulse = 0; pulse < pulsationAmount; ++pulse) {
            co_yield FastTween::Pulsate(0, 1, pulsationDuration, [&label, peak, targetColor](float p) {
                label->GetTransform().SetLocalScale(LerpUnclamped(StartScale, peak, p));
                label->SetColor(Color::White + (targetColor - Color::White) * p);
            });
        }
    }
};

}  // namespace rotfang
