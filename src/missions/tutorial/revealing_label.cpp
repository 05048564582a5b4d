/*
 * Reveals a label's text over time by limiting how many of its characters are visible. `SetText`
 * cuts the text at its draw-order tags and records each piece as a stretch of characters;
 * `Rebuild` resets the clock, and `Update` advances it and asks `VisibleAt` how far the writing
 * has come. `SetText` has to come before `Rebuild`, which starts no writing while `_total` is 0. A
 * visible count of -1 stands for the whole text.
 */
#include "missions/tutorial/revealing_label.hpp"

#include "engine/scene/application.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/label.hpp"

#include <fmt/format.h>

#include <map>

namespace rotfang {

namespace {

constexpr std::string_view DrawOrderTag = "<drawOrder=";
constexpr std::string_view AllAtOnce = "allatonce";

/// The game's palette by name, for `<c=NAME>`.
const std::map<std::string, std::string, std::less<>>& NamedColours() {
    static const std::map<std::string, std::string, std::less<>> colours{
        {"black", "#1A1433"}, {"ink", "#1A1433"}, {"white", "#FFFFFF"}, {"cream", "#FFF4DC"},
        {"gold", "#FFC629"},  {"go", "#5FD636"},  {"green", "#5FD636"}, {"sky", "#2FB2FF"},
        {"blue", "#2FB2FF"},  {"red", "#F5403F"}, {"alert", "#F5403F"}, {"lilac", "#8F86E8"},
    };
    return colours;
}

/// Splits the text at its draw-order tags: each piece with whether it shows at once.
std::vector<std::pair<std::string, bool>> Pieces(const std::string& text) {
    std::vector<std::pair<std::string, bool>> pieces;
    bool allAtOnce = false;
    size_t at = 0;
    // The end itself is allowed, so an empty text or one that ends in a tag still gives a last,
    // empty piece. "Hi <drawOrder=allatonce>all" gives "Hi " written by letter and "all" shown at
    // once.
    while (at <= text.size()) {
        const size_t tag = text.find(DrawOrderTag, at);
        pieces.emplace_back(text.substr(at, tag == std::string::npos ? std::string::npos : tag - at), allAtOnce);
        if (tag == std::string::npos) {
            break;
        }
        // A tag that is never closed ends the splitting, and the text from it on is left out.
        const size_t close = text.find('>', tag);
        if (close == std::string::npos) {
            break;
        }
        const std::string_view order(text.data() + tag + DrawOrderTag.size(), close - tag - DrawOrderTag.size());
        // Any other order, `ltr` included, means letter by letter.
        allAtOnce = order == AllAtOnce;
        at = close + 1;
    }
    return pieces;
}

}  // namespace

void RevealingLabel::Describe(Fields<RevealingLabel>& fields) {
    fields.Add("label", &RevealingLabel::_label);
    fields.Add("charactersPerSecond", &RevealingLabel::_charactersPerSecond);
}

void RevealingLabel::Awake() {
    if (!_label) {
        _label = GetComponent<Label>();
    }
}

std::string RevealingLabel::ToLabelText(const std::string& text) {
    std::string shown;
    for (const auto& [piece, allAtOnce] : Pieces(text)) {
        shown += piece;
    }
    std::string out;
    size_t at = 0;
    while (at < shown.size()) {
        if (shown.compare(at, 3, "<c=") == 0) {
            const size_t close = shown.find('>', at);
            if (close != std::string::npos) {
                const std::string_view name(shown.data() + at + 3, close - at - 3);
                const auto found = NamedColours().find(name);
                // `<c=gold>` becomes `<color=#FFC629>`; a name outside the palette is passed on as
                // it stands, so `<c=#123456>` works too. Without a closing bracket the characters
                // are copied as plain text.
                out += fmt::format("<color={}>", found != NamedColours().end() ? found->second : std::string(name));
                at = close + 1;
                continue;
            }
        }
        if (shown.compare(at, 4, "</c>") == 0) {
            out += "</color>";
            at += 4;
            continue;
        }
        out += shown[at];
        at += 1;
    }
    return out;
}

void RevealingLabel::SetText(const std::string& text) {
    _text = text;
    _stretches.clear();
    _total = 0;
    Label* label = _label.Get();
    if (label == nullptr) {
        return;
    }
    // Each stretch is counted by the label itself, so that the count matches what it lays out.
    std::string sofar;
    for (const auto& [piece, allAtOnce] : Pieces(text)) {
        // Measured as a growing prefix, not piece by piece, because a colour tag opened in one
        // piece may close in a later one. "Hi " reaches 3 and "Hi all" reaches 6, so the second
        // stretch starts at 3 and holds 3.
        sofar += piece;
        label->SetText(ToLabelText(sofar));
        const int reached = label->CharacterCount();
        // A piece that adds no characters, such as one holding only tags, gets no stretch.
        if (reached > _total) {
            _stretches.push_back({_total, reached - _total, allAtOnce});
            _total = reached;
        }
    }
    label->SetText(ToLabelText(text));
    // A text changed in mid-writing goes on from the time already elapsed.
    label->SetVisibleCharacters(_isRevealing ? VisibleAt(_elapsed) : -1);
}

void RevealingLabel::Rebuild(bool autoReveal) {
    _autoReveal = autoReveal;
    _elapsed = 0;
    _isRevealing = autoReveal && _total > 0;
    if (Label* label = _label.Get()) {
        label->SetVisibleCharacters(_isRevealing ? VisibleAt(0) : -1);
    }
}

void RevealingLabel::RevealAll() {
    _isRevealing = false;
    if (Label* label = _label.Get()) {
        label->SetVisibleCharacters(-1);
    }
}

// Letter-by-letter stretches use up the budget and all-at-once ones are free. Take stretches of 3
// letters, 3 at once and 4 letters at 40 a second: after 0.125 s the budget is 5, so 3 are
// written, the next 3 come free, and the 2 left over reach into the last stretch, giving 8. After
// 0.05 s the budget of 2 ends inside the first stretch, giving 2.
int RevealingLabel::VisibleAt(float elapsed) const {
    float budget = elapsed * _charactersPerSecond;
    int visible = 0;
    for (const Stretch& stretch : _stretches) {
        if (stretch.allAtOnce) {
            visible = stretch.first + stretch.count;
            continue;
        }
        const int written = std::min(stretch.count, static_cast<int>(budget));
        visible = stretch.first + written;
        budget -= static_cast<float>(written);
        if (written < stretch.count) {
            break;
        }
    }
    return visible;
}

void RevealingLabel::Update() {
    if (!_isRevealing) {
        return;
    }
    _elapsed += GameTime().UnscaledDeltaTime();
    const int visible = VisibleAt(_elapsed);
    if (Label* label = _label.Get()) {
        label->SetVisibleCharacters(visible);
    }
    if (visible >= _total) {
        _isRevealing = false;
    }
}

}  // namespace rotfang
