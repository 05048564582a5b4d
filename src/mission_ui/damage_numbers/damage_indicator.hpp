#pragma once

#include "engine/core/curve.hpp"
#include "engine/core/math.hpp"
#include "mission_ui/damage_numbers/damage_display_type.hpp"
#include "toolkit/pools/object_pool.hpp"

#include <map>
#include <string>

namespace rotfang {

class CanvasFollowWorldObject;
class Label;

/// One floating number: it follows its target on the interface, pops up and sideways, holds, fades and
/// goes back to its pool. Every phase runs in game time, so numbers stand still in a hit-stop.
class DamageIndicator : public PoolableBehaviour<DamageIndicator> {
public:
    static constexpr float FalloffSmallestSize = 0.3f;
    static constexpr float FalloffFaintestAlpha = 0.5f;

    /// The size and colour a number of that kind starts its pop with.
    struct Look {
        float fontSize = 0;
        Color color;
    };

    static void Describe(Fields<DamageIndicator>& fields);

    void Awake() override;

    /// Follows the target and pops the text; a number whose container is hidden goes straight back.
    void Show(Transform& target, std::string text, DamageDisplayType type, float damageFalloff);
    void ResetObject() override;

    /// Falloff shrinks and fades a regular or critical number; heal and armour numbers are always large.
    Look LookFor(DamageDisplayType type, float damageFalloff) const;
    float DisplayTimeFor(DamageDisplayType type) const;

private:
    Routine Pop(DamageDisplayType type, float damageFalloff);
    /// Alpha and scale at `t`, the label at `position` in canvas units.
    void Apply(const Look& look, float t, Vec2 position);

    Ref<Label> _text;
    Curve _scaleAnimationCurve = Curve::Linear(0, 0, 1, 1);
    std::map<DamageDisplayType, Color> _colorsByType;
    std::map<DamageDisplayType, float> _displayTimeByType;
    float _criticalFontSizeMultiplier = 1.2f;
    float _yMovement = 100;
    float _xRandomMovementRange = 50;
    float _yRandomMovementRange = 20;
    float _displayTime = 0.5f;
    float _delayTime = 0.5f;
    float _fadeOutTime = 0.5f;
    Ref<CanvasFollowWorldObject> _canvasFollow;
    float _fontSize = 0;
};

}  // namespace rotfang
