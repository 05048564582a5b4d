/*
 * Registers canvases with the interface system while they are enabled, and works out the scale and
 * root rectangle that fit a canvas to the screen.
 */
#include "engine/ui/canvas.hpp"

#include "engine/ui/ui_system.hpp"

#include <cmath>

namespace rotfang {

void Canvas::Describe(Fields<Canvas>& fields) {
    fields.Add("mode", &Canvas::_mode);
    fields.Add("sortOrder", &Canvas::_sortOrder);
    fields.Add("referenceSize", &Canvas::_referenceSize);
    fields.Bounded("match", &Canvas::_match, 0.0f, 1.0f);
    fields.Add("worldSize", &Canvas::_worldSize);
    fields.Add("worldDensity", &Canvas::_worldDensity);
}

void Canvas::OnEnable() {
    if (UiSystem* system = UiSystem::Find()) {
        system->Register(*this);
    }
}

void Canvas::OnDisable() {
    if (UiSystem* system = UiSystem::Find()) {
        system->Unregister(*this);
    }
}

float Canvas::ScaleFactor(Vec2 screenPixels) const {
    if (_mode == CanvasMode::World) {
        return _worldDensity;
    }
    // Blending logarithms treats doubling and halving evenly. For a 1080 by 960 screen and a 540
    // by 960 reference the logs are 1 and 0; match 0.5 gives 2^0.5, about 1.41, where a plain
    // average would give 1.5.
    const float byWidth = std::log2(screenPixels.x / _referenceSize.x);
    const float byHeight = std::log2(screenPixels.y / _referenceSize.y);
    return std::exp2(byWidth + (byHeight - byWidth) * _match);
}

Rect Canvas::RootRect(Vec2 screenPixels) const {
    if (_mode == CanvasMode::World) {
        return {0, 0, _worldSize.x, _worldSize.y};
    }
    // With match 0 the width stays at the reference: 1080 by 2400 pixels at scale 2 is 540 by 1200
    // units.
    const float scale = ScaleFactor(screenPixels);
    return {0, 0, screenPixels.x / scale, screenPixels.y / scale};
}

void CanvasGroup::Describe(Fields<CanvasGroup>& fields) {
    fields.Bounded("alpha", &CanvasGroup::_alpha, 0.0f, 1.0f);
    fields.Add("interactable", &CanvasGroup::_interactable);
    fields.Add("blocksRaycasts", &CanvasGroup::_blocksRaycasts);
}

void RectMask::Describe(Fields<RectMask>& /*fields*/) {}

}  // namespace rotfang
