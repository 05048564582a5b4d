/*
 * Edits one line of UTF-8 text while the field has the interface's focus, and shows it in a label.
 * A click asks the UiSystem for focus; Update then applies typed characters, Backspace and Enter
 * to the text. SetText stores changes and raises ValueChanged, and Show picks between hint and
 * text with caret.
 */
#include "engine/ui/text_field.hpp"

#include "engine/platform/input.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/ui_system.hpp"

namespace rotfang {

namespace {

/// Seconds the caret shows, and then hides.
constexpr float CaretBlink = 0.5f;

size_t CountCharacters(const std::string& text) {
    // UTF-8 continuation bytes have 10 as their top bits, so counting the others counts code
    // points: a two-byte "é" counts once.
    return static_cast<size_t>(std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

void RemoveLastCharacter(std::string& text) {
    while (!text.empty()) {
        // Drops continuation bytes until the lead byte has gone too, so no partial character stays
        // behind.
        const char last = text.back();
        text.pop_back();
        if ((last & 0xC0) != 0x80) {
            break;
        }
    }
}

}  // namespace

void TextField::Describe(Fields<TextField>& fields) {
    fields.Required("label", &TextField::_label);
    fields.Add("text", &TextField::_text);
    fields.Add("hint", &TextField::_hint);
    fields.Add("hintColor", &TextField::_hintColor);
    fields.Add("characterLimit", &TextField::_characterLimit);
    fields.Add("interactable", &TextField::_interactable);
}

void TextField::Start() {
    if (_label) {
        // Must be read before Show, which may give the label the hint's colour.
        _textColor = _label->GetColor();
    }
    Show();
}

bool TextField::IsFocused() const {
    const UiSystem* system = UiSystem::Find();
    return system != nullptr && system->Focused() == this;
}

void TextField::Focus() {
    if (UiSystem* system = UiSystem::Find(); system != nullptr && _interactable) {
        system->SetFocused(this);
        // Restarts the blink so that the caret shows at once.
        _caretClock = 0;
    }
}

void TextField::OnPointerClick(const PointerEvent& /*event*/) {
    Focus();
}

void TextField::SetText(std::string text) {
    if (text != _text) {
        _text = std::move(text);
        ValueChanged.Raise(_text);
    }
    Show();
}

void TextField::Update() {
    if (IsFocused()) {
        if (const Input* input = Application::Current().FindSystem<Input>()) {
            // Edits a copy, so that a frame with several typed characters raises ValueChanged
            // once.
            std::string text = _text;
            for (const char c : input->Text()) {
                if (c == '\n' || c == '\r') {
                    continue;
                }
                // The limit is tested where a character starts, so the remaining bytes of an
                // accepted one still get in. A limit of 0 or less means none.
                if (_characterLimit > 0 && (c & 0xC0) != 0x80 &&
                    CountCharacters(text) >= static_cast<size_t>(_characterLimit)) {
                    break;
                }
                text.push_back(c);
            }
            if (input->KeyDown(Key::Backspace)) {
                RemoveLastCharacter(text);
            }
            SetText(text);
            if (input->KeyDown(Key::Enter)) {
                // Focus is released before the event, so a listener can focus a field without that
                // being undone here.
                UiSystem::Find()->SetFocused(nullptr);
                Submitted.Raise(_text);
            }
        }
        _caretClock += GameTime().UnscaledDeltaTime();
    }
    Show();
}

void TextField::Show() {
    if (!_label) {
        return;
    }
    const bool focused = IsFocused();
    if (_text.empty() && !focused) {
        _label->SetText(_hint);
        _label->SetColor(_hintColor);
        return;
    }
    // The caret shows in the first half of each one-second cycle: at 1.3 seconds it is visible, at
    // 1.7 hidden.
    const bool caret = focused && std::fmod(_caretClock, 2 * CaretBlink) < CaretBlink;
    // Text is shown as typed: a typed "<" must not start a tag.
    _label->SetRichText(false);
    _label->SetText(_text + (caret ? "|" : ""));
    _label->SetColor(_textColor);
}

}  // namespace rotfang
