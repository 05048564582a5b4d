#pragma once

#include "engine/content/fields.hpp"
#include "engine/scene/component.hpp"

namespace rotfang {

class Label;
class RectTransform;

/// One way for screens to set an element's text and colour whatever label it carries. The interface has
/// one kind of label, whose rich text may be switched off; the adapter settles on it at first use.
class TextAdapter : public Component {
public:
    static void Describe(Fields<TextAdapter>& /*fields*/) {}

    /// Takes the label of the same object; throws when the object has none (a set-up fault).
    void TryInit();

    Label& BaseText();
    RectTransform* GetRectTransform();
    const std::string& Text();
    void SetText(std::string text);
    Color GetColor();
    void SetColor(Color color);

private:
    Ref<Label> _label;
    bool _isInit = false;
};

}  // namespace rotfang
