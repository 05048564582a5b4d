/*
 * Plays a short reaction whenever the health on the effect's object or a parent is damaged: two
 * kinds of colour flicker and a squash. Each effect subscribes in Start through one shared helper,
 * which keeps the id of the running routine in the effect and replaces that routine on the next
 * hit. The flickers tint through the FlickeringRenderers on the same object, while the squash
 * tweens the local scale.
 */
#include "mission_ui/renderer_fx/hit_reactions.hpp"

#include "combat/health/damageable.hpp"
#include "engine/scene/scene_object.hpp"
#include "mission_ui/renderer_fx/flickering_renderers.hpp"
#include "toolkit/tweens/fast_tween.hpp"

#include <algorithm>

namespace rotfang {

Damageable* FindOwnHealth(const Component& effect) {
    return effect.GetSceneObject().GetComponentInParent<Damageable>();
}

namespace {

/// Each time the effect's own health is damaged, stops the effect's running routine and starts the one
/// that `make` gives.
template <typename Make>
void RestartOnDamage(Component& effect, std::optional<RoutineId>& running, Make make) {
    if (Damageable* health = FindOwnHealth(effect)) {
        health->Damaged.Add(&effect, [&effect, &running, make](Damageable&, float) {
            // Without this stop, two hits in quick succession would leave two routines writing the
            // same colours or scale.
            if (running) {
                effect.StopRoutine(*running);
            }
            running = effect.StartRoutine(make());
        });
    }
}

}  // namespace

void DamageableHitFlickerEffect::Describe(Fields<DamageableHitFlickerEffect>& fields) {
    fields.Add("flickerColor", &DamageableHitFlickerEffect::_flickerColor);
    fields.Add("totalFlickerTime", &DamageableHitFlickerEffect::_totalFlickerTime);
    fields.Add("repeats", &DamageableHitFlickerEffect::_repeats);
}

void DamageableHitFlickerEffect::Start() {
    _renderers = GetComponent<FlickeringRenderers>();
    RestartOnDamage(*this, _running, [this] { return Flicker(); });
}

Routine DamageableHitFlickerEffect::Flicker() {
    FlickeringRenderers* renderers = _renderers.Get();
    if (renderers == nullptr) {
        co_return;
    }
    // Each repeat is given the full `_totalFlickerTime`, so two repeats at 0.2 ask for 0.4 seconds
    // in all.
    for (int i = 0; i < _repeats; ++i) {
        co_yield FastTween::Pulsate(0, 1, _totalFlickerTime,
                                    [renderers, this](float t) { renderers->Lerp(_flickerColor, t); });
    }
    renderers->Restore();
}

void PlayerHitFlickerEffect::Describe(Fields<PlayerHitFlickerEffect>& fields) {
    fields.Add("flickerColor", &PlayerHitFlickerEffect::_flickerColor);
    fields.Add("flickerTime", &PlayerHitFlickerEffect::_flickerTime);
    fields.Add("time", &PlayerHitFlickerEffect::_time);
}

void PlayerHitFlickerEffect::Start() {
    _renderers = GetComponent<FlickeringRenderers>();
    RestartOnDamage(*this, _running, [this] { return Flicker(); });
}

Routine PlayerHitFlickerEffect::Flicker() {
    FlickeringRenderers* renderers = _renderers.Get();
    // A pulse length of zero or less would never bring `remaining` down, and the loop below would
    // not end.
    if (renderers == nullptr || _flickerTime <= 0) {
        co_return;
    }
    for (float remaining = _time; remaining > 0;) {
        // The last pulse is cut to what is left: 0.5 seconds with pulses of 0.2 gives 0.2, 0.2 and
        // 0.1.
        const float pulse = std::min(_flickerTime, remaining);
        co_yield FastTween::Pulsate(0, 1, pulse, [renderers, this](float t) { renderers->Lerp(_flickerColor, t); });
        renderers->Restore();
        remaining -= pulse;
    }
}

void DamageableHitSquishEffect::Describe(Fields<DamageableHitSquishEffect>& fields) {
    fields.Add("squishAmount", &DamageableHitSquishEffect::_squishAmount);
    fields.Add("unsquishTime", &DamageableHitSquishEffect::_unsquishTime);
}

void DamageableHitSquishEffect::Start() {
    // The resting scale is read once here, not at each hit, so a hit during a squash cannot take
    // the squashed scale for the resting one.
    _scale = GetTransform().LocalScale();
    // The amount is a share of the scale: -0.1 on an axis scaled 2 gives 2 - 0.2 = 1.8.
    _squishedScale = _scale + _squishAmount * _scale;
    RestartOnDamage(*this, _running, [this] {
        GetTransform().SetLocalScale(_squishedScale);
        return FastTween::Tween(_squishedScale, _scale, _unsquishTime,
                                [this](Vec3 scale) { GetTransform().SetLocalScale(scale); });
    });
}

}  // namespace rotfang
