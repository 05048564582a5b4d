/*
 * Answers a click by running the calls authored under "onPointerClicked" and then raising
 * PointerClicked, so code listeners run after the authored calls.
 */
#include "toolkit/interface/clickable_scroll_rect_item.hpp"

#include "toolkit/core/safe_invoke.hpp"

namespace rotfang {

void ClickableScrollRectItem::Describe(Fields<ClickableScrollRectItem>& fields) {
    fields.Add("onPointerClicked", &ClickableScrollRectItem::_onPointerClicked);
}

void ClickableScrollRectItem::OnPointerClick(const PointerEvent& /*event*/) {
    _onPointerClicked.Invoke();
    SafeInvoke(PointerClicked);
}

}  // namespace rotfang
