#pragma once

#include "engine/content/fields.hpp"
#include "engine/scene/component.hpp"

namespace rotfang {

class RectTransform;
class UiSystem;

/// Where children sit in the free room of a layout group.
enum class ChildAlignment : std::uint8_t {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

/// Room kept inside a group's edges, in canvas units.
struct Padding {
    float left = 0;
    float right = 0;
    float top = 0;
    float bottom = 0;

    static void Describe(Fields<Padding>& fields);
};

/// Places the element's active children one after another, in a row, a column or a grid, and can set their
/// sizes. Children with an `IgnoreLayout` are left where they are.
class LayoutGroup : public Component {
public:
    static void Describe(Fields<LayoutGroup>& fields);

    /// Sets the children's anchors, positions and (where controlled) sizes inside this rectangle.
    virtual void Arrange(const Rect& rect, std::span<RectTransform* const> children) = 0;
    /// The size the children need, for content size fitting.
    virtual Vec2 Preferred(std::span<const Vec2> childSizes) const = 0;

    void SetPadding(Padding padding) { _padding = padding; }
    void SetSpacing(float spacing) { _spacing = spacing; }
    void SetChildAlignment(ChildAlignment alignment) { _childAlignment = alignment; }
    void SetControlChildSize(bool width, bool height) {
        _controlChildWidth = width;
        _controlChildHeight = height;
    }

protected:
    /// 0, 0.5 or 1 for the alignment's column and row (y up).
    Vec2 AlignmentFactor() const;
    static void Place(RectTransform& child, const Rect& rect, Vec2 position, Vec2 size);

    Padding _padding;
    float _spacing = 0;
    ChildAlignment _childAlignment = ChildAlignment::UpperLeft;
    bool _controlChildWidth = false;
    bool _controlChildHeight = false;
};

/// Children left to right (`RowLayout`) or top to bottom (`ColumnLayout`). A controlled size along the line
/// shares the room equally; across it, a child takes the whole inner size.
class LineLayout : public LayoutGroup {
public:
    static void Describe(Fields<LineLayout>& fields);

    void Arrange(const Rect& rect, std::span<RectTransform* const> children) override;
    Vec2 Preferred(std::span<const Vec2> childSizes) const override;

protected:
    explicit LineLayout(bool vertical) : _vertical(vertical) {}

private:
    bool _vertical;
};

class RowLayout : public LineLayout {
public:
    static void Describe(Fields<RowLayout>& fields);
    RowLayout() : LineLayout(false) {}
};

class ColumnLayout : public LineLayout {
public:
    static void Describe(Fields<ColumnLayout>& fields);
    ColumnLayout() : LineLayout(true) {}
};

/// Children in cells of one size, filling rows from the upper left; `columns` 0 fits as many as the width
/// allows.
class GridLayout : public LayoutGroup {
public:
    static void Describe(Fields<GridLayout>& fields);

    void Arrange(const Rect& rect, std::span<RectTransform* const> children) override;
    Vec2 Preferred(std::span<const Vec2> childSizes) const override;
    void SetCell(Vec2 size, Vec2 spacing, int columns) {
        _cellSize = size;
        _cellSpacing = spacing;
        _columns = columns;
    }

private:
    int ColumnsFor(float width, size_t count) const;

    Vec2 _cellSize{100};
    Vec2 _cellSpacing{0};
    int _columns = 0;
    /// The width last arranged in, for the preferred height of a grid whose columns follow the width.
    float _lastWidth = 0;
};

/// Keeps an element out of its parent's layout group.
class IgnoreLayout : public Component {
public:
    static void Describe(Fields<IgnoreLayout>& fields);
};

enum class FitMode : std::uint8_t { Unconstrained, Preferred };

/// Sizes the element to its content: a layout group's children, or a label's text or an image's picture.
class ContentSizeFitter : public Component {
public:
    static void Describe(Fields<ContentSizeFitter>& fields);

    FitMode Horizontal() const { return _horizontal; }
    FitMode Vertical() const { return _vertical; }
    void SetModes(FitMode horizontal, FitMode vertical) {
        _horizontal = horizontal;
        _vertical = vertical;
    }

private:
    FitMode _horizontal = FitMode::Unconstrained;
    FitMode _vertical = FitMode::Preferred;
};

}  // namespace rotfang
