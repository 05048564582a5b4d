#pragma once

#include "engine/content/fields.hpp"
#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"

#include <optional>

namespace rotfang {

class Damageable;
class FlickeringRenderers;

/// Flashes a unit's renderers towards a colour each time its health on the same object is damaged, and
/// leaves each in its own colour after: a model of many colours must not come out of a hit all white.
///
///     DamageableHitFlickerEffect: {flickerColor: "#FFFFFF", totalFlickerTime: 0.2, repeats: 1}
class DamageableHitFlickerEffect : public Component {
public:
    static void Describe(Fields<DamageableHitFlickerEffect>& fields);

    void Start() override;

private:
    Routine Flicker();

    Color _flickerColor = Color::White;
    float _totalFlickerTime = 0.2f;
    int _repeats = 1;
    Ref<FlickeringRenderers> _renderers;
    std::optional<RoutineId> _running;
};

/// Flickers the player red for as long as the invincibility after a hit lasts, between pulses in its own
/// colours.
///
///     PlayerHitFlickerEffect: {flickerColor: alert, flickerTime: 0.2, time: 0.6}
class PlayerHitFlickerEffect : public Component {
public:
    static void Describe(Fields<PlayerHitFlickerEffect>& fields);

    void Start() override;
    /// The invincibility after a hit, in seconds; the player's unit gives it when the mission starts.
    void SetFlickerDuration(float seconds) { _time = seconds; }

private:
    Routine Flicker();

    Color _flickerColor{1, 0, 0, 1};
    float _flickerTime = 0.2f;
    float _time = 0.5f;
    Ref<FlickeringRenderers> _renderers;
    std::optional<RoutineId> _running;
};

/// Squashes a unit on each hit and lets it spring back.
///
///     DamageableHitSquishEffect: {squishAmount: [0, 0, -0.1], unsquishTime: 0.2}
class DamageableHitSquishEffect : public Component {
public:
    static void Describe(Fields<DamageableHitSquishEffect>& fields);

    void Start() override;

private:
    Vec3 _squishAmount{0, 0, -0.1f};
    float _unsquishTime = 0.2f;
    Vec3 _scale{1};
    Vec3 _squishedScale{1};
    std::optional<RoutineId> _running;
};

/// The health that an effect on this object or one of its parents reacts to.
Damageable* FindOwnHealth(const Component& effect);

}  // namespace rotfang
