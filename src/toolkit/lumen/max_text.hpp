#pragma once

#include "engine/ui/label.hpp"

namespace rotfang {

/// A label of the earlier framework that slants and stretches its glyphs in its own plane: a glyph corner
/// at (x, y) from the label's origin is drawn at (Scale.x x + Skew.x y, Skew.y x + Scale.y y). Both start
/// at zero, so a label whose scale was never set draws its glyphs collapsed onto its origin.
// NOLINTNEXTLINE(readability-identifier-naming): the earlier framework named it so, and its records use the name
class MAX_TEXT final : public Label {
public:
    static void Describe(Fields<MAX_TEXT>& fields);

    void Build(const GraphicContext& context) override;
    /// Where a glyph corner is drawn.
    static Vec2 Moved(Vec2 corner, Vec2 skew, Vec2 scale) {
        return {scale.x * corner.x + skew.x * corner.y, skew.y * corner.x + scale.y * corner.y};
    }

    Vec2 Skew{0};
    Vec2 Scale{0};
};

}  // namespace rotfang
