#pragma once

#include "data/catalogues/rarity_type.hpp"
#include "engine/content/fields.hpp"
#include "engine/core/math.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/time.hpp"
#include "toolkit/core/mono_singleton.hpp"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace rotfang {

class Button;
class CanvasGroup;
class Image;
class Label;
class PlayerState;
class ScalePulsator;
class Timer;

/// A countdown's text: the format with the whole hours left (days counted in), the minutes and the
/// seconds, two digits each.
std::string FormatCountdown(const std::string& format, int seconds);

/// One day of the daily bonus: claimed, the day to claim next, or still to come.
class DailyBonusItem : public QuillBehaviour {
public:
    static void Describe(Fields<DailyBonusItem>& fields);

    void SetClaimed();
    void SetNextClaim();
    void SetRegular();
    /// The claimed mark fades in while the day pulses three times.
    Routine AnimateClaimed();
    /// The claimed mark fades out, and the day is one to come again.
    Routine AnimateClearClaim();

    bool IsClaimedShown() const;

private:
    Ref<Image> _backgroundImage;
    Ref<CanvasGroup> _claimedImage;
    std::string _claimedBackground;
    std::string _nextBackground;
    std::string _defaultBackground;
    float _fadeOutAnimationTime = 0.3f;
    float _animationTime = 1.5f;
    float _animationScale = 1.1f;
};

/// The seven-day reward track: the days claimed, the day to claim next, and the claim button, or the
/// countdown to the next claim. Claiming marks the day and flies its rewards to their counters.
class DailyBonusScreen : public MonoSingleton<DailyBonusScreen> {
public:
    static void Describe(Fields<DailyBonusScreen>& fields);

    void Open();
    void Close();
    void Refresh();
    void RefreshButtons(const PlayerState& record);
    void OnClickedClaim();

    const std::vector<Ref<DailyBonusItem>>& Days() const { return _bonuses; }

    void Update() override;
    void OnDisabled() override;
    void OnDestroyed() override;

protected:
    void InternalInit() override;
    void InternalOnDestroy() override {}

private:
    static Routine Claim(Ref<DailyBonusScreen> self);
    void StopTimer();
    void OfferClaim();
    /// The device's clock moved since the buttons were set: the claim shown is no longer due, or the
    /// countdown shown has already passed.
    bool ClockMovedPastOffer(const PlayerState& record) const;

    Ref<Button> _claimButton;
    Ref<Button> _closeButton;
    Ref<Label> _timerText;
    std::string _timerFormat = "NEXT BONUS IN: {0}:{1}:{2}";
    std::vector<Ref<DailyBonusItem>> _bonuses;
    /// The picture a claimed chest flies as, by its rarity; the plain chest icon where none is given.
    std::shared_ptr<Timer> _timer;
    /// The wall-clock time at which the claim button was last offered.
    DateTime _offeredAt;
    bool _claiming = false;
};

/// The main menu's button to the daily bonus: it glows and pulses while a bonus is ready, and counts down
/// to the next one otherwise.
class DailyBonusButton : public QuillBehaviour {
public:
    static void Describe(Fields<DailyBonusButton>& fields);

    void Start() override;
    void Update() override;
    void OnEnabled() override;
    void OnDestroyed() override;

    void RefreshNotifications();
    void Open();

private:
    static Routine Glow(Ref<DailyBonusButton> self);
    void ShowTimer(bool shown);

    Ref<Image> _buttonImage;
    Ref<SceneObject> _notificationContainer;
    Ref<ScalePulsator> _scalePulsator;
    Ref<Label> _timerText;
    /// What shows and hides with the countdown: its pill, or the label itself.
    Ref<SceneObject> _timerContainer;
    std::string _timerFormat = "NEXT IN:\n{0}:{1}:{2}";
    Color _regularColor = Color::White;
    Color _readyColor = Color::White;
    float _colorAnimationSpeed = 0.5f;
    std::shared_ptr<Timer> _timer;
    bool _started = false;
    bool _showsReady = false;
};

}  // namespace rotfang
