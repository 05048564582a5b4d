#pragma once

#include "engine/content/fields.hpp"
#include "engine/core/event.hpp"
#include "engine/scene/call_list.hpp"
#include "engine/scene/component.hpp"
#include "engine/ui/pointer_handler.hpp"

namespace rotfang {

/// An item of a scroll view that reports a click or tap; a press that becomes the view's drag is no click.
class ClickableScrollRectItem : public Component, public PointerHandler {
public:
    static void Describe(Fields<ClickableScrollRectItem>& fields);

    void OnPointerClick(const PointerEvent& event) override;

    /// Raised after the authored calls.
    Event<> PointerClicked;

private:
    CallList _onPointerClicked;
};

}  // namespace rotfang
