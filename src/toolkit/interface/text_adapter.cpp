/*
 * Passes text and colour through to the label found on the same object. Each accessor goes through
 * BaseText, which runs TryInit first, so callers need no set-up call but can get its exception
 * from any of them.
 */
#include "toolkit/interface/text_adapter.hpp"

#include "engine/scene/scene_object.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/rect_transform.hpp"

#include <fmt/format.h>

#include <stdexcept>

namespace rotfang {

void TextAdapter::TryInit() {
    // The reference is tested along with the flag, so an adapter whose label is gone looks for
    // another.
    if (_isInit && _label) {
        return;
    }
    Label* label = GetComponent<Label>();
    if (label == nullptr) {
        throw std::logic_error(
            fmt::format("TextAdapter on gameobject '{}' with no text component.", GetSceneObject().Name()));
    }
    _label = *label;
    _isInit = true;
}

Label& TextAdapter::BaseText() {
    TryInit();
    return *_label;
}

RectTransform* TextAdapter::GetRectTransform() {
    return BaseText().GetComponent<RectTransform>();
}

const std::string& TextAdapter::Text() {
    return BaseText().Text();
}

void TextAdapter::SetText(std::string text) {
    BaseText().SetText(std::move(text));
}

Color TextAdapter::GetColor() {
    return BaseText().GetColor();
}

void TextAdapter::SetColor(Color color) {
    BaseText().SetColor(color);
}

}  // namespace rotfang
