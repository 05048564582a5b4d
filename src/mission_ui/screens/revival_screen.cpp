/*
 * Runs the revive offer as a single promise that is answered once, by a button or by the
 * countdown. Show opens the screen and returns the promise; Answer closes the screen and then
 * resolves it. Each paid offer starts two routines that carry the current _offer number, and
 * closing raises that number, so routines left from an earlier offer notice and stop.
 */
#include "mission_ui/screens/revival_screen.hpp"

#include "engine/scene/application.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "mission_ui/interface/game_ui_controller.hpp"
#include "toolkit/core/mono_helper.hpp"

#include <fmt/format.h>

namespace rotfang {

void RevivalScreen::Describe(Fields<RevivalScreen>& fields) {
    fields.Required("reviveButton", &RevivalScreen::_reviveButton);
    fields.Required("freeReviveButton", &RevivalScreen::_freeReviveButton);
    fields.Required("closeButton", &RevivalScreen::_closeButton);
    fields.Required("counterText", &RevivalScreen::_counterText);
    fields.Add("priceText", &RevivalScreen::_priceText);
    fields.Add("waitTime", &RevivalScreen::_waitTime);
    fields.Add("delayTime", &RevivalScreen::_delayTime);
}

void RevivalScreen::Awake() {
    _reviveButton->Clicked.Add(this, [this] { Revive(); });
    _freeReviveButton->Clicked.Add(this, [this] { Revive(); });
    _closeButton->Clicked.Add(this, [this] { Decline(); });
}

Promise<bool> RevivalScreen::Show(int price) {
    // While an offer is open, a second call joins it: it gets the same promise and its price is
    // ignored.
    if (_promise) {
        return *_promise;
    }
    GetSceneObject().SetActive(true);
    if (GameUiController* root = GameUiController::UnsafeInstance()) {
        root->SetGemDisplayVisibility(price > 0, false);
    }
    _promise = Promise<bool>();
    Promise<bool> promise = *_promise;
    // A price of zero or less makes the offer free: only the free button shows, and there is no
    // counter, close button or time limit.
    const bool paid = price > 0;
    _freeReviveButton->GetSceneObject().SetActive(!paid);
    _reviveButton->GetSceneObject().SetActive(paid);
    _counterText->GetSceneObject().SetActive(paid);
    _closeButton->GetSceneObject().SetActive(paid);
    if (!paid) {
        return promise;
    }
    if (Label* priceText = _priceText.Get()) {
        priceText->SetText(fmt::format("{}", price));
    }
    _counterText->SetText(fmt::format("{}", _waitTime));
    // The number is raised here and reused on the next line, so both routines belong to the same
    // offer.
    QvMonoHelper::HelperObject().StartRoutine(CountdownRoutine(*this, ++_offer));
    QvMonoHelper::HelperObject().StartRoutine(WarmCounterRoutine(*this, _offer));
    return promise;
}

Routine RevivalScreen::WarmCounterRoutine(Ref<RevivalScreen> screen, std::uint64_t offer) {
    // The counter is drawn larger than any other text, so each digit it counts down to would be new to the
    // atlas in its own second. Once the offer's first frame has laid the counter out, they are all made.
    co_yield NextFrame{};
    RevivalScreen* self = screen.Get();
    if (self == nullptr || self->_offer != offer || !self->_promise) {
        co_return;
    }
    std::string digits;
    // Starts one below the wait time, as that value is already on screen: a wait of 5 gives
    // "43210".
    for (int left = self->_waitTime - 1; left >= 0; --left) {
        digits += fmt::format("{}", left);
    }
    self->_counterText->WarmGlyphs(digits);
}

// With a wait of 5 the counter shows 5, then 4 to 0 at one-second steps, and the offer is declined
// as soon as 0 is set.
Routine RevivalScreen::CountdownRoutine(Ref<RevivalScreen> screen, std::uint64_t offer) {
    for (int left = screen->_waitTime; left > 0;) {
        co_yield RealSeconds{1};
        RevivalScreen* self = screen.Get();
        // The offer may have been answered, and even a new one opened, during the second just
        // waited.
        if (self == nullptr || self->_offer != offer || !self->_promise) {
            co_return;
        }
        --left;
        self->_counterText->SetText(fmt::format("{}", left));
    }
    if (RevivalScreen* self = screen.Get(); self != nullptr && self->_offer == offer) {
        self->Decline();
    }
}

void RevivalScreen::Answer(bool revive) {
    if (!_promise) {
        return;
    }
    // Copied first because CloseScreen empties _promise. Resolving after the close means that
    // whoever is waiting finds the screen shut and may call Show again.
    Promise<bool> promise = *_promise;
    CloseScreen();
    promise.Resolve(revive);
}

void RevivalScreen::CloseScreen() {
    ++_offer;
    GetSceneObject().SetActive(false);
    if (GameUiController* root = GameUiController::UnsafeInstance()) {
        root->SetGemDisplayVisibility(false, false);
    }
    _promise.reset();
}

const std::string& RevivalScreen::CounterText() const {
    return _counterText->Text();
}

}  // namespace rotfang
