#pragma once

#include "engine/content/fields.hpp"
#include "engine/scene/component.hpp"

#include <cstdint>

namespace rotfang {

/// A progress bar that shows a fraction by moving one anchor of its element, so that a nine-sliced
/// picture keeps its borders at any fill.
class NineSlicedFill : public Component {
public:
    enum class FillType : std::int8_t { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

    static void Describe(Fields<NineSlicedFill>& fields);

    float FillAmount() const { return _fill; }
    /// Not clamped: a fill above 1 reaches past the parent.
    void SetFillAmount(float fill);
    void SetType(FillType type) { _type = type; }
    /// Applies the fill to the anchor; throws `std::out_of_range` for a type outside the enumeration.
    void RefreshFill();

private:
    float _fill = 0.9f;
    FillType _type = FillType::LeftToRight;
};

}  // namespace rotfang
