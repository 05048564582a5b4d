#pragma once

#include "engine/content/fields.hpp"
#include "engine/scene/component.hpp"

#include <string>

namespace rotfang {

class Label;

/// Writes a label's text out letter by letter. Besides the label's own tags it reads `<c=NAME>` ... `</c>`
/// for a named colour (`black`, `gold`, ...) and `<drawOrder=allatonce>` / `<drawOrder=ltr>`: what follows
/// the first shows as soon as the writing reaches it, what follows the second one letter at a time. It
/// writes in real time, so a line comes out at one pace whatever the game's speed.
class RevealingLabel : public Component {
public:
    static constexpr float DefaultCharactersPerSecond = 40;

    static void Describe(Fields<RevealingLabel>& fields);

    void Awake() override;
    void Update() override;

    /// Sets the text; the writing starts over at the next `Rebuild`, or at once when `autoReveal` is set.
    void SetText(const std::string& text);
    /// Starts the writing from the beginning.
    void Rebuild(bool autoReveal);
    bool IsRevealing() const { return _isRevealing; }
    /// Shows what is still to come at once.
    void RevealAll();
    const std::string& Text() const { return _text; }
    /// The text as the label shows it, with the tags it knows.
    static std::string ToLabelText(const std::string& text);

private:
    /// How many characters the writing has reached after `elapsed` seconds.
    int VisibleAt(float elapsed) const;

    Ref<Label> _label;
    float _charactersPerSecond = DefaultCharactersPerSecond;
    bool _autoReveal = false;

    std::string _text;
    /// Characters counted as the label counts them: the stretches shown at once, and where each starts.
    struct Stretch {
        int first = 0;
        int count = 0;
        bool allAtOnce = false;
    };
    std::vector<Stretch> _stretches;
    int _total = 0;
    float _elapsed = 0;
    bool _isRevealing = false;
};

}  // namespace rotfang
