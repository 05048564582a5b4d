#pragma once

#include "engine/core/event.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/pointer_handler.hpp"

namespace rotfang {

/// A line of typed text: a tap takes the keyboard's text, Backspace removes the last character, Enter
/// submits and lets go, and a press elsewhere lets go. Its label shows the text with a blinking caret, or the
/// hint while empty.
class TextField : public Component, public PointerHandler {
public:
    static void Describe(Fields<TextField>& fields);

    void Start() override;
    void Update() override;

    void OnPointerClick(const PointerEvent& event) override;

    const std::string& Text() const { return _text; }
    void SetText(std::string text);
    bool IsFocused() const;
    void Focus();
    void SetLabel(Label* label) { _label = label; }
    void SetHint(std::string text) { _hint = std::move(text); }
    void SetCharacterLimit(int limit) { _characterLimit = limit; }

    Event<const std::string&> ValueChanged;
    Event<const std::string&> Submitted;

private:
    void Show();

    Ref<Label> _label;
    std::string _hint;
    Color _hintColor{1, 1, 1, 0.5f};
    /// Characters at most; 0 for no limit.
    int _characterLimit = 0;
    bool _interactable = true;

    std::string _text;
    Color _textColor = Color::White;
    float _caretClock = 0;
};

}  // namespace rotfang
