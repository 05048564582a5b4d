#pragma once

#include "engine/content/fields.hpp"
#include "engine/scene/component.hpp"

namespace rotfang {

enum class CanvasMode : std::uint8_t { Screen, World };

/// The root of a tree of interface elements. A screen canvas covers the screen and is scaled from one
/// reference size: its units are reference points, matched to the screen's width, its height or between
/// (`match` 0 to 1, blended on a log scale). A world canvas has a size in its own units, which its object's
/// transform carries into the world. Canvases draw in ascending sort order, screen canvases after world ones.
class Canvas : public Component {
public:
    static void Describe(Fields<Canvas>& fields);

    void OnEnable() override;
    void OnDisable() override;

    CanvasMode Mode() const { return _mode; }
    void SetMode(CanvasMode mode) { _mode = mode; }
    int SortOrder() const { return _sortOrder; }
    void SetSortOrder(int order) { _sortOrder = order; }
    void SetMatch(float match) { _match = match; }
    void SetWorldSize(Vec2 size) { _worldSize = size; }

    /// Screen pixels per canvas unit for a screen of this many pixels; for a world canvas, its authored
    /// picture density.
    float ScaleFactor(Vec2 screenPixels) const;
    /// The canvas's own rectangle in its units.
    Rect RootRect(Vec2 screenPixels) const;

private:
    CanvasMode _mode = CanvasMode::Screen;
    int _sortOrder = 0;
    Vec2 _referenceSize{540, 960};
    float _match = 0;
    Vec2 _worldSize{100};
    /// Pixels per unit at which a world canvas's pictures and glyphs are rasterised.
    float _worldDensity = 2;
};

/// Fades a subtree and switches its input: `alpha` multiplies down the tree, an element under a group that
/// is not `interactable` takes no presses, and one under a group that doesn't `blocksRaycasts` is not hit at
/// all, so presses fall through to what lies beneath.
class CanvasGroup : public Component {
public:
    static void Describe(Fields<CanvasGroup>& fields);

    float Alpha() const { return _alpha; }
    void SetAlpha(float alpha) { _alpha = alpha; }
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool value) { _interactable = value; }
    bool BlocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool value) { _blocksRaycasts = value; }

private:
    float _alpha = 1;
    bool _interactable = true;
    bool _blocksRaycasts = true;
};

/// Clips the element's children to its rectangle, for drawing and for presses.
class RectMask : public Component {
public:
    static void Describe(Fields<RectMask>& fields);
};

}  // namespace rotfang
