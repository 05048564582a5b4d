/*
 * Computes where the children of a row, column or grid go inside a rectangle, and how much room
 * such a group needs. Arrange shrinks the rectangle by the padding, works out the children's total
 * extent, shifts it by the alignment factors and hands each child's lower-left corner and size to
 * Place, which writes them to the child. Preferred works the other way, from child sizes to a size
 * with padding, and moves nothing. Coordinates have y up, so lines and grids that fill from the
 * top count downwards. A grid also remembers the width of its last Arrange, which its next
 * Preferred relies on.
 */
#include "engine/ui/layout_group.hpp"

#include "engine/ui/rect_transform.hpp"

#include <cmath>

namespace rotfang {

void Padding::Describe(Fields<Padding>& fields) {
    fields.Add("left", &Padding::left);
    fields.Add("right", &Padding::right);
    fields.Add("top", &Padding::top);
    fields.Add("bottom", &Padding::bottom);
}

void LayoutGroup::Describe(Fields<LayoutGroup>& fields) {
    fields.Add("padding", &LayoutGroup::_padding);
    fields.Add("spacing", &LayoutGroup::_spacing);
    fields.Add("childAlignment", &LayoutGroup::_childAlignment);
    fields.Add("controlChildWidth", &LayoutGroup::_controlChildWidth);
    fields.Add("controlChildHeight", &LayoutGroup::_controlChildHeight);
}

// Depends on the enumerators running row by row from the upper left, three to a row. MiddleRight
// is 5, so column 2 gives x = 1 and row 1 gives y = 0.5; the upper row gives y = 1 because y
// points up.
Vec2 LayoutGroup::AlignmentFactor() const {
    const int index = static_cast<int>(_childAlignment);
    const int row = index / 3;
    return {static_cast<float>(index % 3) / 2, 1 - static_cast<float>(row) / 2};
}

void LayoutGroup::Place(RectTransform& child, const Rect& rect, Vec2 position, Vec2 size) {
    // Anchored at the group's lower left, so that the position is the child's lower-left corner in the group.
    child.SetAnchors({0, 0}, {0, 0});
    child.SetSizeDelta(size);
    // The anchored position refers to the pivot, hence the added share of the size. With rect.x
    // 10, a child edge at 30, width 100 and pivot 0.5, x becomes 30 - 10 + 50 = 70.
    child.SetAnchoredPosition(position - rect.Min() + size * child.Pivot());
}

void LineLayout::Describe(Fields<LineLayout>& fields) {
    fields.Inherit<LayoutGroup>();
}

void RowLayout::Describe(Fields<RowLayout>& fields) {
    fields.Inherit<LineLayout>();
}

void ColumnLayout::Describe(Fields<ColumnLayout>& fields) {
    fields.Inherit<LineLayout>();
}

// One routine serves both directions by indexing vectors with along and across. The empty check
// must stay first, since the code below subtracts one from an unsigned count and divides by it.
void LineLayout::Arrange(const Rect& rect, std::span<RectTransform* const> children) {
    if (children.empty()) {
        return;
    }
    const Rect inner{rect.x + _padding.left, rect.y + _padding.bottom, rect.width - _padding.left - _padding.right,
                     rect.height - _padding.top - _padding.bottom};
    const int along = _vertical ? 1 : 0;
    const int across = 1 - along;
    const float innerAlong = _vertical ? inner.height : inner.width;
    const float innerAcross = _vertical ? inner.width : inner.height;
    const bool controlAlong = _vertical ? _controlChildHeight : _controlChildWidth;
    const bool controlAcross = _vertical ? _controlChildWidth : _controlChildHeight;
    const float gaps = _spacing * static_cast<float>(children.size() - 1);
    const float shared = (innerAlong - gaps) / static_cast<float>(children.size());

    // Sizes are gathered before anything is placed because the starting cursor needs the total.
    // When the size along the line is controlled, the total equals the inner length: 320 wide with
    // three children and spacing 10 gives 100 each, leaving no free room to align.
    std::vector<Vec2> sizes;
    float total = gaps;
    for (RectTransform* child : children) {
        Vec2 size = child->SizeDelta();
        if (controlAlong) {
            size[along] = shared;
        }
        if (controlAcross) {
            size[across] = innerAcross;
        }
        sizes.push_back(size);
        total += size[along];
    }
    const Vec2 factor = AlignmentFactor();
    // Along a column the first child is at the top; the free room splits by the alignment.
    const float freeAlong = innerAlong - total;
    // In a column the cursor is the upper edge of the next child. With inner.y 0, height 300 and
    // total 100, lower alignment starts it at 300 - 200 = 100, so the last child ends at 0.
    float cursor = _vertical ? inner.y + inner.height - freeAlong * (1 - factor.y) : inner.x + freeAlong * factor.x;
    for (size_t i = 0; i < children.size(); i++) {
        const Vec2 size = sizes[i];
        Vec2 position;
        if (_vertical) {
            cursor -= size.y;
            position = {inner.x + (inner.width - size.x) * factor.x, cursor};
            cursor -= _spacing;
        } else {
            position = {cursor, inner.y + (inner.height - size.y) * factor.y};
            cursor += size.x + _spacing;
        }
        Place(*children[i], rect, position, size);
    }
}

Vec2 LineLayout::Preferred(std::span<const Vec2> childSizes) const {
    const int along = _vertical ? 1 : 0;
    const int across = 1 - along;
    Vec2 size{0};
    for (const Vec2 child : childSizes) {
        size[along] += child[along];
        size[across] = std::max(size[across], child[across]);
    }
    // Without children the result is the padding alone; the check also keeps the unsigned count
    // from wrapping.
    if (!childSizes.empty()) {
        size[along] += _spacing * static_cast<float>(childSizes.size() - 1);
    }
    return size + Vec2(_padding.left + _padding.right, _padding.top + _padding.bottom);
}

void GridLayout::Describe(Fields<GridLayout>& fields) {
    fields.Inherit<LayoutGroup>();
    fields.Add("cellSize", &GridLayout::_cellSize);
    fields.Add("cellSpacing", &GridLayout::_cellSpacing);
    fields.Add("columns", &GridLayout::_columns);
}

int GridLayout::ColumnsFor(float width, size_t count) const {
    if (_columns > 0) {
        return _columns;
    }
    const float inner = width - _padding.left - _padding.right;
    // A row of n cells has n - 1 gaps, so one extra gap is added before dividing: inner width 320,
    // cells of 100 and gaps of 10 give 330 / 110 = 3.
    const int fit = static_cast<int>(std::floor((inner + _cellSpacing.x) / (_cellSize.x + _cellSpacing.x)));
    // Capping at the child count keeps a short row's block no wider than its cells, so alignment
    // moves what is there. The minimum of 1 protects the divisions by the column count.
    return std::max(1, std::min(fit, static_cast<int>(std::max<size_t>(count, 1))));
}

void GridLayout::Arrange(const Rect& rect, std::span<RectTransform* const> children) {
    // Stored before the empty check, so a grid without children still records its width for
    // Preferred.
    _lastWidth = rect.width;
    if (children.empty()) {
        return;
    }
    const int columns = ColumnsFor(rect.width, children.size());
    // Rounds up: 7 children in 3 columns make (7 + 2) / 3 = 3 rows.
    const int rows = (static_cast<int>(children.size()) + columns - 1) / columns;
    const Vec2 block{static_cast<float>(columns) * _cellSize.x + static_cast<float>(columns - 1) * _cellSpacing.x,
                     static_cast<float>(rows) * _cellSize.y + static_cast<float>(rows - 1) * _cellSpacing.y};
    const Rect inner{rect.x + _padding.left, rect.y + _padding.bottom, rect.width - _padding.left - _padding.right,
                     rect.height - _padding.top - _padding.bottom};
    const Vec2 factor = AlignmentFactor();
    // Upper-left corner of the whole block, from which the rows go down.
    const Vec2 origin{inner.x + (inner.width - block.x) * factor.x,
                      inner.y + inner.height - (inner.height - block.y) * (1 - factor.y)};
    for (size_t i = 0; i < children.size(); i++) {
        const int column = static_cast<int>(i) % columns;
        const int row = static_cast<int>(i) / columns;
        const Vec2 position{
            origin.x + static_cast<float>(column) * (_cellSize.x + _cellSpacing.x),
            origin.y - static_cast<float>(row + 1) * _cellSize.y - static_cast<float>(row) * _cellSpacing.y};
        Place(*children[i], rect, position, _cellSize);
    }
}

Vec2 GridLayout::Preferred(std::span<const Vec2> childSizes) const {
    const size_t count = childSizes.size();
    const int columns = ColumnsFor(_lastWidth > 0 ? _lastWidth : 1e9f, count);
    const int rows = count == 0 ? 0 : (static_cast<int>(count) + columns - 1) / columns;
    const float width =
        static_cast<float>(columns) * _cellSize.x + static_cast<float>(std::max(columns - 1, 0)) * _cellSpacing.x;
    const float height =
        static_cast<float>(rows) * _cellSize.y + static_cast<float>(std::max(rows - 1, 0)) * _cellSpacing.y;
    return {width + _padding.left + _padding.right, height + _padding.top + _padding.bottom};
}

void IgnoreLayout::Describe(Fields<IgnoreLayout>& /*fields*/) {}

void ContentSizeFitter::Describe(Fields<ContentSizeFitter>& fields) {
    fields.Add("horizontal", &ContentSizeFitter::_horizontal);
    fields.Add("vertical", &ContentSizeFitter::_vertical);
}

}  // namespace rotfang
