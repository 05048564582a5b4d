#pragma once

#include "engine/core/promise.hpp"
#include "toolkit/core/mono_singleton.hpp"

#include <string>

namespace rotfang {

class CanvasGroup;
class Label;
class ParticleSystem;

/// Stops the game on entering a boss or challenge room, names the room and what it asks, and waits for a
/// tap.
///
///     StarRoomUi: {canvasGroup: ., titleText: Title, subTitleText: Subtitle, clickText: Prompt}
class StarRoomUi final : public MonoSingleton<StarRoomUi> {
public:
    static void Describe(Fields<StarRoomUi>& fields);

    void Update() override;

    /// Resolved once the player has tapped the banner away and game time runs again.
    Promise<> Display(bool isBoss);

    bool CanContinue() const { return _canContinue; }

protected:
    void InternalInit() override;
    void InternalOnDestroy() override {}

private:
    Routine Open();
    Routine Close();

    Ref<CanvasGroup> _canvasGroup;
    Ref<Label> _titleText;
    Ref<Label> _subTitleText;
    float _displayTime = 0.5f;
    float _inputLocktime = 0.5f;
    Ref<Label> _clickText;
    std::string _bossTitle = "BOSS ROOM!";
    std::string _bossSubTitle = "Defeat the boss!";
    std::string _challengeTitle = "CHALLENGE ROOM!";
    std::string _challengeSubTitle = "Win challenge to get a chest and an epic ability roll!";
    Promise<> _promise;
    bool _canContinue = false;
    bool _isClosing = false;
};

/// The bonus room's own interface, driven step by step by the room: a dancing title, the countdown, the
/// gems collected and the closing total.
///
///     BonusLevelUiController: {bonusLevelText: Title, timerText: Timer, gemCollectedText: Gems/Count, ...}
class BonusLevelUiController final : public MonoSingleton<BonusLevelUiController> {
public:
    static void Describe(Fields<BonusLevelUiController>& fields);

    Routine AnimateBonusLevelIntro();
    /// Each whole second from `bonusDurationInSeconds` down to 0 shows for a second.
    Routine Countdown(int bonusDurationInSeconds);
    Routine DisplayFinished();
    void IncreaseGemCount(int amount);

    int CollectedGems() const { return _collectedGems; }
    int DisplayedGemAmount() const { return _displayedGemAmount; }
    bool IsTimerWarning() const { return _timerWarning != 0; }

protected:
    void InternalInit() override;
    void InternalOnDestroy() override {}

private:
    Routine LetterWave();
    Routine TimerWarning();
    Routine CountGems(int from, int to);

    Ref<ParticleSystem> _countdownParticleSystem;
    Ref<CanvasGroup> _bonusLevelTextCanvasGroup;
    Ref<Label> _bonusLevelText;
    float _startDelay = 1;
    float _bonusLevelTextDisplayTime = 2.5f;
    float _textEffectRadius = 5;
    float _textEffectDuration = 0.5f;
    float _fadeInTime = 0.5f;
    Ref<Label> _timerText;
    Ref<Label> _gemCollectedText;
    Ref<CanvasGroup> _gemCollectedContainer;
    Ref<CanvasGroup> _finishedCanvasGroup;
    Ref<Label> _totalGemsText;
    std::string _titleWords;
    int _collectedGems = 0;
    RoutineId _gemTextRoutine = 0;
    RoutineId _timerWarning = 0;
    int _displayedGemAmount = 0;
};

}  // namespace rotfang
