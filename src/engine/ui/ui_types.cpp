/*
 * Binds the interface's component types to the names that authored content uses for them. One
 * function does it all for a given registry, and along the way it exposes two properties that
 * animation clips may drive. A component missing from this list has no entry made here, so a new
 * interface type needs its own line.
 */
#include "engine/ui/ui_types.hpp"

#include "engine/animation/animatable.hpp"
#include "engine/scene/component_types.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/joystick.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/layout_group.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_view.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text_field.hpp"
#include "engine/ui/toggle.hpp"

namespace rotfang {

void RegisterUiTypes(TypeRegistry& types) {
    RegisterComponent<RectTransform>(types, "RectTransform");
    RegisterComponent<Canvas>(types, "Canvas");
    RegisterComponent<CanvasGroup>(types, "CanvasGroup");
    // What clips may fade and fill.
    AnimatableProperties::Expose("CanvasGroup", "alpha", &CanvasGroup::Alpha, &CanvasGroup::SetAlpha);
    // The property goes in as a getter and setter pair under text names, so a clip's change passes
    // through SetFillAmount instead of writing a field.
    AnimatableProperties::Expose("Image", "fill", &Image::FillAmount, &Image::SetFillAmount);
    RegisterComponent<RectMask>(types, "RectMask");
    // Image and Label also give Graphic as a second type, as the three layouts below do with
    // LayoutGroup.
    RegisterComponent<Image, Graphic>(types, "Image");
    RegisterComponent<Label, Graphic>(types, "Label");
    RegisterComponent<RowLayout, LayoutGroup>(types, "RowLayout");
    RegisterComponent<ColumnLayout, LayoutGroup>(types, "ColumnLayout");
    RegisterComponent<GridLayout, LayoutGroup>(types, "GridLayout");
    RegisterComponent<IgnoreLayout>(types, "IgnoreLayout");
    RegisterComponent<ContentSizeFitter>(types, "ContentSizeFitter");
    RegisterComponent<Button>(types, "Button");
    RegisterComponent<Toggle>(types, "Toggle");
    RegisterComponent<Slider>(types, "Slider");
    RegisterComponent<ScrollView>(types, "ScrollView");
    RegisterComponent<TextField>(types, "TextField");
    RegisterComponent<Joystick>(types, "Joystick");
}

}  // namespace rotfang
