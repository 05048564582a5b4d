/*
 * Runs the seven-day bonus screen and the menu button that leads to it, both driven by the player
 * record's next claim time against the local clock. The screen draws its tiles from the record,
 * then either offers the claim or counts down to it; a tap starts a routine that credits the bonus
 * first and plays the animations afterwards. The button glows when a bonus is due and counts down
 * otherwise, redrawing itself after each claim. Both check the clock every frame besides running a
 * timer, and both must dispose of that timer themselves when they go away.
 */
#include "menus/daily/daily_bonus_screen.hpp"

#include "data/catalogues/creative_access.hpp"
#include "data/catalogues/sprite_access.hpp"
#include "data/economy/daily_bonus_controller.hpp"
#include "data/record/player_state_controller.hpp"
#include "data/record/progression_state.hpp"
#include "engine/core/log.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/label.hpp"
#include "menus/main_ui_manager.hpp"
#include "menus/store/store_controller.hpp"
#include "menus/top_bar.hpp"
#include "toolkit/motion/motion_components.hpp"
#include "toolkit/timing/timer.hpp"
#include "toolkit/tweens/fast_tween.hpp"

#include <fmt/args.h>

#include <cmath>
#include <stdexcept>

namespace rotfang {

namespace {

constexpr int DayCount = 7;
constexpr int ClaimPulses = 3;
constexpr int CoinAndGemIcons = 10;

int SecondsUntil(const DateTime& time) {
    // Rounds up, so 0.2 seconds left count as 1 and the countdown does not end before the claim
    // time. A time already past gives zero or less.
    return static_cast<int>(std::ceil(time.SecondsSince(LocalNow())));
}

}  // namespace

// Hours, minutes and seconds go in as text already padded to two digits, so 3725 seconds give
// "01", "02" and "05" for the format to place. Hours do not wrap at a day: 90000 seconds start
// with "25". Negative input counts as zero. Because the arguments are strings, number specifiers
// in the format would make fmt throw.
std::string FormatCountdown(const std::string& format, int seconds) {
    seconds = std::max(seconds, 0);
    fmt::dynamic_format_arg_store<fmt::format_context> arguments;
    arguments.push_back(fmt::format("{:02}", seconds / 3600));
    arguments.push_back(fmt::format("{:02}", seconds / 60 % 60));
    arguments.push_back(fmt::format("{:02}", seconds % 60));
    return fmt::vformat(format, arguments);
}

void DailyBonusItem::Describe(Fields<DailyBonusItem>& fields) {
    fields.Required("backgroundImage", &DailyBonusItem::_backgroundImage);
    fields.Required("claimedImage", &DailyBonusItem::_claimedImage);
    fields.Required("claimedBackground", &DailyBonusItem::_claimedBackground);
    fields.Required("nextBackground", &DailyBonusItem::_nextBackground);
    fields.Required("defaultBackground", &DailyBonusItem::_defaultBackground);
    fields.Add("fadeOutAnimationTime", &DailyBonusItem::_fadeOutAnimationTime);
    fields.Add("animationTime", &DailyBonusItem::_animationTime);
    fields.Add("animationScale", &DailyBonusItem::_animationScale);
}

bool DailyBonusItem::IsClaimedShown() const {
    return _claimedImage->GetSceneObject().ActiveSelf();
}

// Sets alpha as well as the active state, because AnimateClearClaim leaves the mark at zero alpha.
// The tint goes back to white since SetNextClaim may have put the shine on the same image.
void DailyBonusItem::SetClaimed() {
    _claimedImage->GetSceneObject().SetActive(true);
    _claimedImage->SetAlpha(1);
    _backgroundImage->SetSprite(_claimedBackground);
    _backgroundImage->SetTint(Color::White);
}

void DailyBonusItem::SetNextClaim() {
    _claimedImage->GetSceneObject().SetActive(false);
    _backgroundImage->SetSprite(_nextBackground);
    _backgroundImage->SetTint(CreativeAccess::Instance().UiShineMaterial());
}

void DailyBonusItem::SetRegular() {
    _claimedImage->GetSceneObject().SetActive(false);
    _backgroundImage->SetSprite(_defaultBackground);
    _backgroundImage->SetTint(Color::White);
}

// Takes the claimed look first, then hides the mark again to fade it in. The fade runs as a
// routine of its own beside the pulses, and only the pulses are waited for, so the caller goes on
// when the three of them are over.
Routine DailyBonusItem::AnimateClaimed() {
    SetClaimed();
    CanvasGroup* mark = _claimedImage.Get();
    mark->SetAlpha(0);
    mark->GetSceneObject().SetActive(true);
    StartRoutine(FastTween::Tween(0.0f, 1.0f, _animationTime, [mark](float alpha) { mark->SetAlpha(alpha); }));
    Transform* transform = &GetTransform();
    co_yield FastTween::Pulsate(1.0f, _animationScale, _animationTime, ClaimPulses,
                                [transform](float scale) { transform->SetLocalScale(Vec3(scale)); });
    // Puts the tile back to its exact size, whatever scale the last pulse ended on.
    transform->SetLocalScale(Vec3(1));
}

// The regular look comes only after the fade, since SetRegular switches the mark off and would cut
// the fade short.
Routine DailyBonusItem::AnimateClearClaim() {
    CanvasGroup* mark = _claimedImage.Get();
    mark->SetAlpha(1);
    mark->GetSceneObject().SetActive(true);
    co_yield FastTween::Tween(1.0f, 0.0f, _fadeOutAnimationTime, [mark](float alpha) { mark->SetAlpha(alpha); });
    SetRegular();
}

void DailyBonusScreen::Describe(Fields<DailyBonusScreen>& fields) {
    fields.Inherit<MonoSingleton<DailyBonusScreen>>();
    fields.Required("claimButton", &DailyBonusScreen::_claimButton);
    fields.Required("closeButton", &DailyBonusScreen::_closeButton);
    fields.Required("timerText", &DailyBonusScreen::_timerText);
    fields.Add("timerFormat", &DailyBonusScreen::_timerFormat);
    fields.Required("bonuses", &DailyBonusScreen::_bonuses);
    fields.Method("Open", &DailyBonusScreen::Open);
    fields.Method("Close", &DailyBonusScreen::Close);
}

void DailyBonusScreen::InternalInit() {
    // Refresh and Claim index the tiles by day from 0 to 6 without a bounds check, so any other
    // number of tiles is refused here.
    if (_bonuses.size() != DayCount) {
        throw std::invalid_argument(fmt::format("The daily bonus needs {} days, not {}", DayCount, _bonuses.size()));
    }
    _closeButton->Clicked.Add(this, &DailyBonusScreen::Close);
    _claimButton->Clicked.Add(this, &DailyBonusScreen::OnClickedClaim);
}

void DailyBonusScreen::Open() {
    // Tiles and buttons are brought up to date before the screen appears, so it does not open on
    // the state of its last visit.
    Refresh();
    if (TabScreen* screen = GetComponent<TabScreen>()) {
        screen->Open();
    } else {
        GetSceneObject().SetActive(true);
    }
}

void DailyBonusScreen::Close() {
    StopTimer();
    if (TabScreen* screen = GetComponent<TabScreen>()) {
        screen->Close();
    } else {
        GetSceneObject().SetActive(false);
    }
}

void DailyBonusScreen::OnDisabled() {
    // A claim cut short by closing has been credited; its marks are redrawn when the screen opens.
    _claiming = false;
    StopTimer();
}

void DailyBonusScreen::OnDestroyed() {
    StopTimer();
}

// Clearing the handle makes repeated calls harmless, which matters because Close, OnDisabled and
// OnDestroyed may all reach this for one closing.
void DailyBonusScreen::StopTimer() {
    if (_timer) {
        _timer->Dispose();
        _timer.reset();
    }
}

void DailyBonusScreen::Refresh() {
    const PlayerState& record = PlayerStateController::GetState();
    // The index splits the week: with 2, days 0 and 1 show as claimed, day 2 as next and days 3 to
    // 6 as regular.
    const int next = record.NextBonusClaim();
    for (int day = 0; day < DayCount; ++day) {
        DailyBonusItem& item = *_bonuses[static_cast<size_t>(day)];
        if (day < next) {
            item.SetClaimed();
        } else if (day == next) {
            item.SetNextClaim();
        } else {
            item.SetRegular();
        }
    }
    RefreshButtons(record);
}

// Chooses between offer and countdown from the record alone and leaves the tiles untouched. It
// also clears the claiming flag, so calling it is what ends a claim and lets Update and the claim
// button work again.
void DailyBonusScreen::RefreshButtons(const PlayerState& record) {
    _claiming = false;
    _claimButton->SetInteractable(true);
    if (record.NextDailyBonusClaimTime() <= LocalNow()) {
        StopTimer();
        OfferClaim();
        return;
    }
    _closeButton->GetSceneObject().SetActive(true);
    _claimButton->GetSceneObject().SetActive(false);
    _timerText->GetSceneObject().SetActive(true);
    const int seconds = SecondsUntil(record.NextDailyBonusClaimTime());
    StopTimer();
    // The timer's callbacks hold a Ref and look it up on each call, so a tick that comes after the
    // screen is gone does nothing.
    Ref<DailyBonusScreen> self(*this);
    _timer = Timer::StartNewTimer(
        seconds,
        [self](int left) {
            if (DailyBonusScreen* screen = self.Get()) {
                screen->_timerText->SetText(FormatCountdown(screen->_timerFormat, left));
            }
        },
        true,
        [self] {
            if (DailyBonusScreen* screen = self.Get()) {
                screen->OfferClaim();
            }
        });
    // Writes the first value at once, so the label does not show old text until a tick arrives.
    _timerText->SetText(FormatCountdown(_timerFormat, seconds));
}

void DailyBonusScreen::OfferClaim() {
    // Remembers when the offer was made, so that ClockMovedPastOffer can tell a clock set back
    // from a claim taken in the meantime.
    _offeredAt = LocalNow();
    _claimButton->GetSceneObject().SetActive(true);
    _claimButton->SetInteractable(true);
    _closeButton->GetSceneObject().SetActive(false);
    _timerText->GetSceneObject().SetActive(false);
}

// Tells whether the buttons on show no longer fit the clock. While counting down, that is as soon
// as the claim is due. While offering, the clock must also stand before the offer: with a claim
// due at 10:00 and offered at 10:05, setting the clock to 09:00 gives true, and the countdown
// returns.
bool DailyBonusScreen::ClockMovedPastOffer(const PlayerState& record) const {
    const DateTime now = LocalNow();
    const bool due = record.NextDailyBonusClaimTime() <= now;
    if (_claimButton->GetSceneObject().ActiveSelf()) {
        // A claim taken since the offer, with the clock where it was, is no clock's doing: the claim
        // goes ahead and is refused.
        return !due && now < _offeredAt;
    }
    return due;
}

void DailyBonusScreen::Update() {
    // Countdowns run on the frame clock, and the device's clock may be set at any time.
    const PlayerState& record = PlayerStateController::GetState();
    // During a claim the check is skipped, so a redraw cannot switch the buttons or clear the flag
    // while the animations play.
    if (!_claiming && ClockMovedPastOffer(record)) {
        RefreshButtons(record);
    }
}

void DailyBonusScreen::OnClickedClaim() {
    if (_claiming) {
        return;
    }
    // The clock may have moved back in this very frame, before the screen could see it.
    if (const PlayerState& record = PlayerStateController::GetState(); ClockMovedPastOffer(record)) {
        Refresh();
        return;
    }
    // The flag is raised before the routine starts, so a second tap cannot start a second claim.
    _claiming = true;
    _claimButton->SetInteractable(false);
    StartRoutine(Claim(*this));
}

Routine DailyBonusScreen::Claim(Ref<DailyBonusScreen> self) {
    // Read before the claim is made, because crediting it can move the record on to another day,
    // and the tile to animate is the one being claimed now.
    const int day = PlayerStateController::GetState().NextBonusClaim();
    std::optional<std::vector<DailyBonusController::ClaimResult>> granted = DailyBonusController::TryClaimDailyBonus();
    if (!granted) {
        Log::Error("Player tried to claim daily bonus, even though didn't pass the time!");
        // Refused, the screen shows what is true now, so a button is always there to press.
        self->Refresh();
        co_return;
    }
    DailyBonusItem& item = *self->_bonuses[static_cast<size_t>(day)];
    co_yield item.AnimateClaimed();

    for (const DailyBonusController::ClaimResult& reward : *granted) {
        switch (reward.Type) {
            case ResourceType::Coins:
            case ResourceType::Gems:
                FlyToTopBar(reward.Type, item.GetSceneObject(), CoinAndGemIcons);
                break;
            case ResourceType::Energy:
                // Energy sends half its amount in whole numbers: 20 gives 10 and 5 gives 2. Coins
                // and gems send a fixed number however large the reward is.
                FlyToTopBar(reward.Type, item.GetSceneObject(), reward.Amount / 2);
                break;
            case ResourceType::Chest:
                FlyToTopBar(reward.Type, item.GetSceneObject(), reward.Amount,
                            SpriteAccess::Instance().ChestSprite(reward.Rarity));
                break;
            default:
                throw std::out_of_range(
                    fmt::format("No flight for a reward of type {}", static_cast<int>(reward.Type)));
        }
    }
    // Before the last day, only the following tile needs a new look, as the claimed one was drawn
    // by its animation. Day 6 fails this test, since 6 + 1 is 7, and goes on to clear the whole
    // week.
    if (day + 1 != DayCount) {
        self->_bonuses[static_cast<size_t>(day) + 1]->SetNextClaim();
        self->RefreshButtons(PlayerStateController::GetState());
        co_return;
    }
    for (const Ref<DailyBonusItem>& each : self->_bonuses) {
        // Each fade is waited for before the next begins, so the marks vanish one after another in
        // day order. The claim flag stays up until the Refresh below.
        co_yield each->AnimateClearClaim();
    }
    self->Refresh();
}

// The pulsator and the timer container may be left unset and are checked for null wherever they
// are used. The required references are used without a check.
void DailyBonusButton::Describe(Fields<DailyBonusButton>& fields) {
    fields.Required("buttonImage", &DailyBonusButton::_buttonImage);
    fields.Required("notificationContainer", &DailyBonusButton::_notificationContainer);
    fields.Add("scalePulsator", &DailyBonusButton::_scalePulsator);
    fields.Required("timerText", &DailyBonusButton::_timerText);
    fields.Add("timerContainer", &DailyBonusButton::_timerContainer);
    fields.Add("timerFormat", &DailyBonusButton::_timerFormat);
    fields.Add("regularColor", &DailyBonusButton::_regularColor);
    fields.Add("readyColor", &DailyBonusButton::_readyColor);
    fields.Add("colorAnimationSpeed", &DailyBonusButton::_colorAnimationSpeed);
    fields.Method("Open", &DailyBonusButton::Open);
}

void DailyBonusButton::Start() {
    // Registered with this button as owner, which is how OnDestroyed finds and removes the
    // handler; without that the event would call into a destroyed button.
    DailyBonusController::BonusClaimed().Add(this, [this](int) { RefreshNotifications(); });
    _started = true;
    RefreshNotifications();
}

void DailyBonusButton::Update() {
    // The device's clock may be set back past a bonus shown as ready, or forward past the countdown.
    if (_started && _showsReady != (PlayerStateController::GetState().NextDailyBonusClaimTime() <= LocalNow())) {
        RefreshNotifications();
    }
}

void DailyBonusButton::OnEnabled() {
    // Routines end while the button is hidden; coming back it glows or counts again.
    if (_started) {
        RefreshNotifications();
    }
}

void DailyBonusButton::OnDestroyed() {
    DailyBonusController::BonusClaimed().RemoveOwner(this);
    if (_timer) {
        _timer->Dispose();
        _timer.reset();
    }
}

void DailyBonusButton::Open() {
    if (DailyBonusScreen* screen = DailyBonusScreen::Instance()) {
        screen->Open();
    }
}

// Without a container of its own, the timer's label is switched instead.
void DailyBonusButton::ShowTimer(bool shown) {
    if (SceneObject* container = _timerContainer.Get()) {
        container->SetActive(shown);
    } else {
        _timerText->GetSceneObject().SetActive(shown);
    }
}

// Rebuilds the button's whole state from the record. The old timer and routines are stopped first,
// or a second timer would write to the same label and an earlier Glow would go on changing the
// colour. The result is kept in _showsReady, which Update compares with the clock each frame.
void DailyBonusButton::RefreshNotifications() {
    if (_timer) {
        _timer->Dispose();
        _timer.reset();
    }
    StopAllRoutines();
    const PlayerState& record = PlayerStateController::GetState();
    _showsReady = record.NextDailyBonusClaimTime() <= LocalNow();
    if (_showsReady) {
        _buttonImage->SetColor(_readyColor);
        _notificationContainer->SetActive(true);
        if (ScalePulsator* pulsator = _scalePulsator.Get()) {
            pulsator->SetEnabled(true);
        }
        ShowTimer(false);
        // The glow is started only while the button is active in the scene; if it is hidden now,
        // OnEnabled comes back here and starts it.
        if (GetSceneObject().ActiveInHierarchy()) {
            StartRoutine(Glow(*this));
        }
        return;
    }
    Ref<DailyBonusButton> self(*this);
    _timer = Timer::StartNewTimer(
        SecondsUntil(record.NextDailyBonusClaimTime()),
        [self](int left) {
            if (DailyBonusButton* button = self.Get()) {
                button->_timerText->SetText(FormatCountdown(button->_timerFormat, left));
            }
        },
        true,
        [self] {
            if (DailyBonusButton* button = self.Get()) {
                button->RefreshNotifications();
            }
        });
    // Undoes what the ready state left behind: the glow may have stopped between two colours and
    // the pulsator between two sizes, so colour and scale are both set outright.
    _buttonImage->SetColor(_regularColor);
    ShowTimer(true);
    _notificationContainer->SetActive(false);
    if (ScalePulsator* pulsator = _scalePulsator.Get()) {
        pulsator->SetEnabled(false);
        pulsator->GetTransform().SetLocalScale(Vec3(1));
    }
    GetTransform().SetLocalScale(Vec3(1));
}

// Swings between the two colours without end, starting each tween from the colour the image has at
// that moment. It stops only from outside, by StopAllRoutines or when the button is hidden. The
// speed is read once, so a changed value takes effect with the next glow.
Routine DailyBonusButton::Glow(Ref<DailyBonusButton> self) {
    Image* image = self->_buttonImage.Get();
    const float time = self->_colorAnimationSpeed;
    while (true) {
        co_yield FastTween::Tween(image->GetColor(), self->_readyColor, time,
                                  [image](Color color) { image->SetColor(color); });
        co_yield FastTween::Tween(image->GetColor(), self->_regularColor, time,
                                  [image](Color color) { image->SetColor(color); });
    }
}

}  // namespace rotfang
