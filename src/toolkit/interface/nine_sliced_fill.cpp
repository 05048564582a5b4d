/*
 * Turns a fill fraction into an anchor position of the element's rect transform. SetFillAmount
 * stores the fraction and applies it through RefreshFill; setting the type alone moves nothing
 * until the next refresh.
 */
#include "toolkit/interface/nine_sliced_fill.hpp"

#include "engine/core/log.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/rect_transform.hpp"

#include <stdexcept>

namespace rotfang {

void NineSlicedFill::Describe(Fields<NineSlicedFill>& fields) {
    fields.Add("fill", &NineSlicedFill::_fill);
    fields.Add("type", &NineSlicedFill::_type);
}

void NineSlicedFill::SetFillAmount(float fill) {
    _fill = fill;
    RefreshFill();
}

void NineSlicedFill::RefreshFill() {
    RectTransform* rect = GetComponent<RectTransform>();
    if (rect == nullptr) {
        Log::Error("{} needs a rect transform to fill", ToString());
        return;
    }
    Vec2 anchorMin = rect->AnchorMin();
    Vec2 anchorMax = rect->AnchorMax();
    switch (_type) {
        case FillType::LeftToRight:
            anchorMax.x = _fill;
            break;
        case FillType::RightToLeft:
            // Filling from the far side moves the lower anchor down from 1: a fill of 0.25 puts it
            // at 0.75, leaving the last quarter covered.
            anchorMin.x = 1 - _fill;
            break;
        case FillType::BottomToTop:
            anchorMax.y = _fill;
            break;
        case FillType::TopToBottom:
            anchorMin.y = 1 - _fill;
            break;
        default:
            // Thrown before SetAnchors, so the element keeps its old anchors.
            throw std::out_of_range("NineSlicedFill type is out of range");
    }
    rect->SetAnchors(anchorMin, anchorMax);
}

}  // namespace rotfang
