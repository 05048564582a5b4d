#pragma once

#include "combat/traps/trap_effects.hpp"
#include "engine/content/fields.hpp"
#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"

#include <optional>

namespace rotfang {

class FlickeringRenderers;

/// Counts down with flashes that get shorter and shorter and end exactly with the countdown: barrels,
/// mines and exploding zombies warn so before they blow.
///
///     FlashRenderersTimeIndication: {flashAmount: 4, flashColor: alert}
class FlashRenderersTimeIndication : public Component, public ITimeIndication {
public:
    static void Describe(Fields<FlashRenderersTimeIndication>& fields);

    void Awake() override;

    /// Flash i of n lasts (n - i) / (n (n + 1) / 2) of the countdown; the caller runs and waits on it.
    Routine Flash(float countdownTime) override;
    int TotalParts() const { return _totalParts; }

private:
    int _flashAmount = 4;
    Color _baseColor = Color::White;
    Color _flashColor{1, 0, 0, 1};
    Ref<FlickeringRenderers> _renderers;
    int _totalParts = 0;
};

/// Pulses renderers towards a colour for as long as it stays enabled.
///
///     FlashRenderersPulsate: {flashTime: 0.5, flashColor: alert}
class FlashRenderersPulsate : public Component {
public:
    static void Describe(Fields<FlashRenderersPulsate>& fields);

    void OnEnable() override;
    void OnDisable() override;

private:
    Routine Pulse();

    bool _autoStart = true;
    float _flashTime = 0.5f;
    Color _flashColor{1, 0, 0, 1};
    Ref<FlickeringRenderers> _renderers;
    std::optional<RoutineId> _running;
};

}  // namespace rotfang
