/*
 * Shows one pooled damage, heal or armour number from pop to fade. Show attaches the number to its
 * target, sets the text and starts Pop, which asks LookFor and DisplayTimeFor for the values of
 * that kind and then drives Apply through a pop, a hold and a fade. Apply writes alpha, scale and
 * position together, so both tweens share one way of drawing. When the run ends the number
 * recycles itself, and ResetObject undoes the follow, the offset and the parent before another
 * use.
 */
#include "mission_ui/damage_numbers/damage_indicator.hpp"

#include "engine/scene/scene_object.hpp"

#include "engine/scene/application.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/rect_transform.hpp"
#include "toolkit/interface/canvas_follow_world_object.hpp"
#include "toolkit/tweens/fast_tween.hpp"

namespace rotfang {

void DamageIndicator::Describe(Fields<DamageIndicator>& fields) {
    fields.Required("text", &DamageIndicator::_text);
    fields.Add("scaleAnimationCurve", &DamageIndicator::_scaleAnimationCurve);
    fields.Add("colorsByType", &DamageIndicator::_colorsByType);
    fields.Add("displayTimeByType", &DamageIndicator::_displayTimeByType);
    fields.Add("criticalFontSizeMultiplier", &DamageIndicator::_criticalFontSizeMultiplier);
    fields.Add("yMovement", &DamageIndicator::_yMovement);
    fields.Add("xRandomMovementRange", &DamageIndicator::_xRandomMovementRange);
    fields.Add("yRandomMovementRange", &DamageIndicator::_yRandomMovementRange);
    fields.Add("displayTime", &DamageIndicator::_displayTime);
    fields.Add("delayTime", &DamageIndicator::_delayTime);
    fields.Add("fadeOutTime", &DamageIndicator::_fadeOutTime);
}

void DamageIndicator::Awake() {
    _canvasFollow = GetComponent<CanvasFollowWorldObject>();
    if (Label* text = _text.Get()) {
        // Pop overwrites the label's font size, so the authored size is kept here once; reading it
        // back later would multiply one number's scaling onto the next.
        _fontSize = text->FontSize();
    }
}

void DamageIndicator::Show(Transform& target, std::string text, DamageDisplayType type, float damageFalloff) {
    if (CanvasFollowWorldObject* follower = _canvasFollow.Get()) {
        follower->Follow(target, Vec3{0}, Vec3{0});
    }
    if (!GetSceneObject().ActiveInHierarchy()) {
        // Under a hidden container the number would never run its pop, and so never come back.
        Recycle();
        return;
    }
    _text->SetText(std::move(text));
    StartRoutine(Pop(type, damageFalloff));
}

DamageIndicator::Look DamageIndicator::LookFor(DamageDisplayType type, float damageFalloff) const {
    // A kind without an authored colour is drawn white.
    const auto colour = _colorsByType.find(type);
    Color color = colour != _colorsByType.end() ? colour->second : Color::White;
    // At a falloff of 0.5 the size factor is 0.65 and the alpha factor 0.75; at 0 both are 1, at 1
    // they are 0.3 and 0.5.
    Look look{.fontSize = _fontSize * Lerp(1.0f, FalloffSmallestSize, damageFalloff), .color = color};
    look.color.a *= Lerp(1.0f, FalloffFaintestAlpha, damageFalloff);
    switch (type) {
        case DamageDisplayType::Critical:
            // Multiplies the size already shrunk: at falloff 0.5 and a multiplier of 1.2, 0.65
            // becomes 0.78 of the authored size.
            look.fontSize *= _criticalFontSizeMultiplier;
            break;
        case DamageDisplayType::Heal:
        case DamageDisplayType::Armor:
            // Starts again from the authored size, which drops the falloff from the size; the
            // alpha set above keeps it.
            look.fontSize = _fontSize * _criticalFontSizeMultiplier;
            break;
        case DamageDisplayType::Regular:
            break;
    }
    return look;
}

float DamageIndicator::DisplayTimeFor(DamageDisplayType type) const {
    const auto time = _displayTimeByType.find(type);
    return time != _displayTimeByType.end() ? time->second : _displayTime;
}

Routine DamageIndicator::Pop(DamageDisplayType type, float damageFalloff) {
    const Look look = LookFor(type, damageFalloff);
    _text->SetFontSize(look.fontSize);
    _text->SetColor(look.color);

    Random& random = SharedRandom();
    // The offset is drawn once per run and captured by both tweens, so the fade stays where the
    // pop ended. With the defaults x lies within 50 either way and y between 80 and 120.
    const Vec2 offset{random.Range(-_xRandomMovementRange, _xRandomMovementRange),
                      _yMovement + random.Range(-_yRandomMovementRange, _yRandomMovementRange)};

    co_yield FastTween::Tween(0.0f, 1.0f, DisplayTimeFor(type),
                              [this, look, offset](float t) { Apply(look, t, offset * t); });
    co_yield Seconds{_delayTime};
    // Running t backwards sends the scale back along the same curve while the alpha drops; the
    // position gets the full offset, not offset * t, so the number doesn't slide back.
    co_yield FastTween::Tween(1.0f, 0.0f, _fadeOutTime, [this, look, offset](float t) { Apply(look, t, offset); });
    Recycle();
}

void DamageIndicator::Apply(const Look& look, float t, Vec2 position) {
    Label& text = *_text;
    text.SetColor(look.color.WithAlpha(look.color.a * t));
    if (RectTransform* rect = text.GetComponent<RectTransform>()) {
        rect->SetAnchoredPosition(position);
    }
    text.GetTransform().SetLocalScale(Vec3{_scaleAnimationCurve.Evaluate(t)});
}

void DamageIndicator::ResetObject() {
    if (Label* text = _text.Get()) {
        if (RectTransform* rect = text->GetComponent<RectTransform>()) {
            rect->SetAnchoredPosition(Vec2{0});
        }
    }
    if (CanvasFollowWorldObject* follower = _canvasFollow.Get()) {
        follower->StopFollow();
    }
    GetSceneObject().SetParent(nullptr, false);
}

}  // namespace rotfang
