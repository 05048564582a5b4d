#pragma once

#include "engine/animation/timeline.hpp"
#include "engine/content/fields.hpp"
#include "engine/scene/component.hpp"

namespace rotfang {

class CanvasGroup;

/// A text panel that a tutorial script shows for a stretch: it fades in the first time, and after it was
/// once put away it shows at once. Calls made while the script is held in a loop or paused change nothing,
/// so a panel does not blink each time a loop comes round.
class TextFader : public Component, public TimeControlled {
public:
    static void Describe(Fields<TextFader>& fields);

    void Awake() override;
    void OnDestroy() override;

    void OnControlTimeStart() override;
    void SetTime(double) override {}
    void OnControlTimeStop() override;

private:
    static bool IsDirectorPaused();
    CanvasGroup* Group();

    Ref<CanvasGroup> _canvasGroup;
    float _fadeTime = 0.25f;
    bool _keepActiveAfterShow = false;
    float _fadeOutDelay = 0;
    bool _fadeIn = true;
    bool _fadeOut = true;
    bool _dontFadeWhenDirectorPaused = true;
    bool _didShow = false;
    bool _fadingIn = false;
};

}  // namespace rotfang
