/*
 * Drives the colour of a FlickeringRenderers over time in two ways: a countdown whose flashes get
 * shorter and shorter, and an endless pulse that runs while its component is enabled. Both paint
 * all renderers in one colour through SetColor, not from each one's own.
 */
#include "mission_ui/renderer_fx/renderer_flashes.hpp"

#include "engine/scene/scene_object.hpp"

#include "mission_ui/renderer_fx/flickering_renderers.hpp"
#include "toolkit/tweens/fast_tween.hpp"

namespace rotfang {

void FlashRenderersTimeIndication::Describe(Fields<FlashRenderersTimeIndication>& fields) {
    fields.Add("flashAmount", &FlashRenderersTimeIndication::_flashAmount);
    fields.Add("baseColor", &FlashRenderersTimeIndication::_baseColor);
    fields.Add("flashColor", &FlashRenderersTimeIndication::_flashColor);
}

void FlashRenderersTimeIndication::Awake() {
    _renderers = GetComponent<FlickeringRenderers>();
    // The sum 1 + 2 + ... + n, the number of equal parts a countdown is split into; 3 flashes make
    // 6.
    _totalParts = _flashAmount > 0 ? _flashAmount * (_flashAmount + 1) / 2 : 0;
}

Routine FlashRenderersTimeIndication::Flash(float countdownTime) {
    // Copied into the routine so that its later steps do not read the component, which may be gone
    // by then.
    const Ref<FlickeringRenderers> renderers = _renderers;
    const int flashes = _flashAmount;
    const int parts = _totalParts;
    const Color base = _baseColor;
    const Color flash = _flashColor;
    for (int i = 0; i < flashes; ++i) {
        // Three flashes over 3 seconds take 3/6, 2/6 and 1/6 of it: 1.5, 1 and 0.5 seconds, which
        // fill the countdown exactly.
        const float time = countdownTime * static_cast<float>(flashes - i) / static_cast<float>(parts);
        co_yield FastTween::Tween(base, flash, time, [renderers](Color color) {
            if (FlickeringRenderers* alive = renderers.Get()) {
                alive->SetColor(color);
            }
        });
        if (FlickeringRenderers* alive = renderers.Get()) {
            alive->SetColor(base);
        }
    }
}

void FlashRenderersPulsate::Describe(Fields<FlashRenderersPulsate>& fields) {
    fields.Add("autoStart", &FlashRenderersPulsate::_autoStart);
    fields.Add("flashTime", &FlashRenderersPulsate::_flashTime);
    fields.Add("flashColor", &FlashRenderersPulsate::_flashColor);
}

void FlashRenderersPulsate::OnEnable() {
    _renderers = GetComponent<FlickeringRenderers>();
    // Pulse loops forever, so a flash time of zero or less must not start it.
    if (_autoStart && !_running && _flashTime > 0) {
        _running = StartRoutine(Pulse());
    }
}

void FlashRenderersPulsate::OnDisable() {
    if (_running) {
        StopRoutine(*_running);
        // Cleared so that the next OnEnable starts the pulse again.
        _running.reset();
    }
}

Routine FlashRenderersPulsate::Pulse() {
    while (true) {
        co_yield FastTween::Pulsate(0, 1, _flashTime, [this](float t) {
            if (FlickeringRenderers* renderers = _renderers.Get()) {
                renderers->SetColor(Lerp8Bit(Color::White, _flashColor, t));
            }
        });
    }
}

}  // namespace rotfang
