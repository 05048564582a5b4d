/*
 * Runs two separate interfaces. The room banner holds modal time, fades in, waits for a tap, then
 * releases time and resolves the promise its caller was given. The bonus room's interface is a set
 * of routines for the intro, the countdown and the closing total, while gems may be added at any
 * moment. Its routines share labels: the letter wave rewrites the title each frame, and the timer
 * warning recolours whatever digits the countdown last wrote.
 */
#include "mission_ui/displays/room_banners.hpp"

#include "engine/core/number_format.hpp"
#include "engine/core/time.hpp"
#include "engine/platform/input.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/label.hpp"
#include "mission_ui/hit_stop/freeze_frame_fx_controller.hpp"
#include "mission_ui/hit_stop/modal_time.hpp"
#include "toolkit/tweens/fast_tween.hpp"

#include <fmt/format.h>
#include <cmath>
#include <numbers>

namespace rotfang {

namespace {

constexpr Color Yellow{1, 0.914f, 0.29f, 1};
constexpr Color Red{1, 0.231f, 0.188f, 1};

std::string Hex(Color color) {
    const auto channel = [](float value) { return static_cast<int>(std::lround(Clamp01(value) * 255)); };
    return fmt::format("#{:02X}{:02X}{:02X}", channel(color.r), channel(color.g), channel(color.b));
}

/// 0 to 1 and back over one period.
float PingPong(double time, float period) {
    // The climb takes one period and the fall another: with a period of 0.5, time 0.25 gives 0.5,
    // time 0.5 gives 1 and time 0.75 gives 0.5 again.
    const double phase = std::fmod(time / period, 2.0);
    return static_cast<float>(phase <= 1 ? phase : 2 - phase);
}

}  // namespace

// Room banner.

void StarRoomUi::Describe(Fields<StarRoomUi>& fields) {
    fields.Inherit<MonoSingleton<StarRoomUi>>();
    fields.Add("canvasGroup", &StarRoomUi::_canvasGroup);
    fields.Required("titleText", &StarRoomUi::_titleText);
    fields.Required("subTitleText", &StarRoomUi::_subTitleText);
    fields.Add("displayTime", &StarRoomUi::_displayTime);
    fields.Add("inputLocktime", &StarRoomUi::_inputLocktime);
    fields.Required("clickText", &StarRoomUi::_clickText);
    fields.Add("bossTitle", &StarRoomUi::_bossTitle);
    fields.Add("bossSubTitle", &StarRoomUi::_bossSubTitle);
    fields.Add("challengeTitle", &StarRoomUi::_challengeTitle);
    fields.Add("challengeSubTitle", &StarRoomUi::_challengeSubTitle);
}

void StarRoomUi::InternalInit() {
    // A group wired in the scene wins, then one on the same object; a new one is added as the last
    // resort.
    if (!_canvasGroup) {
        _canvasGroup = GetSceneObject().GetComponent<CanvasGroup>();
    }
    if (!_canvasGroup) {
        _canvasGroup = GetSceneObject().AddComponent<CanvasGroup>();
    }
}

Promise<> StarRoomUi::Display(bool isBoss) {
    _promise = Promise<>();
    _titleText->SetText(isBoss ? _bossTitle : _challengeTitle);
    _subTitleText->SetText(isBoss ? _bossSubTitle : _challengeSubTitle);
    // Both flags are reset before the banner opens, so taps are ignored until Open has run to its
    // end. StopAllRoutines below ends a fade left from an earlier showing, which would otherwise
    // write the same alpha.
    _canContinue = false;
    _isClosing = false;
    ModalTime::Hold(*this);
    GetSceneObject().SetActive(true);
    StopAllRoutines();
    StartRoutine(Open());
    return _promise;
}

Routine StarRoomUi::Open() {
    _clickText->SetColor(_clickText->GetColor().WithAlpha(0));
    co_yield FastTween::Tween(
        0.0f, 1.0f, _displayTime, [this](float alpha) { _canvasGroup->SetAlpha(alpha); }, EaseType::linear, {}, true);
    // Counted in unscaled seconds because game time is held while the banner is up. With the
    // default half seconds, fade, lock and prompt together take 1.5 seconds before a tap counts.
    co_yield FastTween::WaitForUnscaledSeconds(_inputLocktime);
    co_yield FastTween::FadeUiImage(*_clickText, 0, 1, _displayTime, EaseType::linear, {}, true);
    _canContinue = true;
}

void StarRoomUi::Update() {
    // _canContinue stays true until Close has finished, so it is _isClosing that keeps a second
    // tap during the fade from starting a second Close.
    if (_canContinue && !_isClosing && Input::Current().AnyTouchDown()) {
        _isClosing = true;
        StartRoutine(Close());
    }
}

Routine StarRoomUi::Close() {
    co_yield FastTween::Tween(
        1.0f, 0.0f, _displayTime, [this](float alpha) { _canvasGroup->SetAlpha(alpha); }, EaseType::linear, {}, true);
    ModalTime::Release(*this);
    _canContinue = false;
    // Code waiting on the promise may call Display again, which replaces _promise, so a local copy
    // is resolved. Time is released and the banner hidden beforehand; hiding it afterwards could
    // close a banner that was just reopened.
    Promise<> promise = _promise;
    GetSceneObject().SetActive(false);
    promise.Resolve();
}

// Bonus level.

void BonusLevelUiController::Describe(Fields<BonusLevelUiController>& fields) {
    fields.Inherit<MonoSingleton<BonusLevelUiController>>();
    fields.Add("countdownParticleSystem", &BonusLevelUiController::_countdownParticleSystem);
    fields.Required("bonusLevelTextCanvasGroup", &BonusLevelUiController::_bonusLevelTextCanvasGroup);
    fields.Required("bonusLevelText", &BonusLevelUiController::_bonusLevelText);
    fields.Add("startDelay", &BonusLevelUiController::_startDelay);
    fields.Add("bonusLevelTextDisplayTime", &BonusLevelUiController::_bonusLevelTextDisplayTime);
    fields.Add("textEffectRadius", &BonusLevelUiController::_textEffectRadius);
    fields.Add("textEffectDuration", &BonusLevelUiController::_textEffectDuration);
    fields.Add("fadeInTime", &BonusLevelUiController::_fadeInTime);
    fields.Required("timerText", &BonusLevelUiController::_timerText);
    fields.Required("gemCollectedText", &BonusLevelUiController::_gemCollectedText);
    fields.Required("gemCollectedContainer", &BonusLevelUiController::_gemCollectedContainer);
    fields.Required("finishedCanvasGroup", &BonusLevelUiController::_finishedCanvasGroup);
    fields.Required("totalGemsText", &BonusLevelUiController::_totalGemsText);
}

void BonusLevelUiController::InternalInit() {
    // Both groups start transparent, so that neither is seen before the intro fades it in.
    _bonusLevelTextCanvasGroup->SetAlpha(0);
    _gemCollectedContainer->SetAlpha(0);
}

// The steps run one after another, except the letter wave, which runs beside them. With the
// default times the gem counter is fully visible after 5 seconds plus the length of the particle
// effect, if there is one.
Routine BonusLevelUiController::AnimateBonusLevelIntro() {
    GetSceneObject().SetActive(true);
    co_yield Seconds{_startDelay};
    _bonusLevelTextCanvasGroup->GetSceneObject().SetActive(true);
    // Read before LetterWave starts, as that routine fills the label with colour tags, which would
    // then be taken for letters of the title.
    _titleWords = _bonusLevelText->Text();
    StartRoutine(LetterWave());
    co_yield FastTween::Tween(0.0f, 1.0f, _fadeInTime,
                              [this](float alpha) { _bonusLevelTextCanvasGroup->SetAlpha(alpha); });
    co_yield Seconds{_bonusLevelTextDisplayTime};
    co_yield FastTween::Tween(1.0f, 0.0f, _fadeInTime,
                              [this](float alpha) { _bonusLevelTextCanvasGroup->SetAlpha(alpha); });
    if (ParticleSystem* particles = _countdownParticleSystem.Get()) {
        particles->Play();
        co_yield Seconds{particles->Duration()};
    }
    _gemCollectedText->SetText("0");
    _gemCollectedContainer->GetSceneObject().SetActive(true);
    co_yield FastTween::Tween(0.0f, 1.0f, 0.5f, [this](float alpha) { _gemCollectedContainer->SetAlpha(alpha); });
}

Routine BonusLevelUiController::LetterWave() {
    // Every letter circles and turns yellow in the same rhythm, each a step behind the one before, so
    // that a wave runs through the title. It keeps running for the rest of the scene.
    const std::string words = _titleWords;
    // Taken while the label still holds the plain title. It sets the spacing of the wave and the
    // number of letters to move.
    const int count = _bonusLevelText->CharacterCount();
    while (true) {
        const double now = GameTime().GameTime();
        std::string coloured;
        int index = 0;
        for (std::size_t i = 0; i < words.size();) {
            // One UTF-8 character at a time.
            std::size_t length = 1;
            // The lead byte tells how many bytes belong together, so a tag never splits a
            // character: "é" is C3 A9 and moves on by two. The index counts characters, not bytes,
            // to match the offsets set below.
            const auto lead = static_cast<unsigned char>(words[i]);
            if (lead >= 0xF0) {
                length = 4;
            } else if (lead >= 0xE0) {
                length = 3;
            } else if (lead >= 0xC0) {
                length = 2;
            }
            // Spreads the letters over one second: of 11 letters, the one at index 5 runs half a
            // second ahead of the first, and the last a full second. A single letter gets 0, which
            // avoids dividing by zero.
            const double lead_time = count > 1 ? static_cast<double>(index) / (count - 1) : 0.0;
            const Color colour = Lerp(_bonusLevelText->GetColor(), Yellow, PingPong(now + lead_time, 0.5f));
            coloured += fmt::format("<color={}>{}</color>", Hex(colour), words.substr(i, length));
            i += length;
            ++index;
        }
        _bonusLevelText->SetText(coloured);
        for (int c = 0; c < count; ++c) {
            const double lead_time = count > 1 ? static_cast<double>(c) / (count - 1) : 0.0;
            // A smooth path through eight points of the circle is, to the eye, the circle itself.
            const double angle = 2 * std::numbers::pi * (now + lead_time) / _textEffectDuration;
            _bonusLevelText->SetCharacterOffset(
                c, Vec2(static_cast<float>(std::cos(angle)), static_cast<float>(std::sin(angle))) * _textEffectRadius);
        }
        co_yield NextFrame{};
    }
}

Routine BonusLevelUiController::Countdown(int bonusDurationInSeconds) {
    _timerText->GetSceneObject().SetActive(true);
    co_yield FastTween::FadeUiImage(*_timerText, 0, 1, 0.25f);
    // Zero is shown for a second as well, so a countdown from 10 takes 11 seconds plus the two
    // quarter-second fades.
    for (int i = bonusDurationInSeconds; i >= 0; --i) {
        // The warning starts when 5 is reached, so a countdown from less than 5 begins without it.
        // The stored id is not cleared afterwards, which keeps a second warning from starting on
        // the same timer.
        if (i == 5 && _timerWarning == 0) {
            _timerWarning = StartRoutine(TimerWarning());
        }
        _timerText->SetText(std::to_string(i));
        co_yield Seconds{1};
    }
    co_yield FastTween::FadeUiImage(*_timerText, 1, 0, 0.25f);
    _timerText->GetSceneObject().SetActive(false);
}

Routine BonusLevelUiController::TimerWarning() {
    // The first digit reddens and the timer punches, both back and forth for as long as the scene lives.
    Transform& transform = _timerText->GetTransform();
    const Vec3 rest = transform.LocalScale();
    const double start = GameTime().GameTime();
    while (true) {
        // Measured from the start of the warning, so that the blink begins at the label's own
        // colour.
        const double elapsed = GameTime().GameTime() - start;
        const std::string& shown = _timerText->Text();
        const std::size_t tag = shown.find('>');
        // The label may hold plain digits from Countdown or this routine's own tagged text from
        // the frame before. The tag is taken off first, so tags don't pile up:
        // "<color=#FF3B30>5</color>" becomes "5" again. The result is a copy, since the label's
        // text is replaced below.
        std::string digits = shown.starts_with("<color=") && tag != std::string::npos ? shown.substr(tag + 1) : shown;
        if (const std::size_t close = digits.find("</color>"); close != std::string::npos) {
            digits.erase(close, 8);
        }
        if (!digits.empty()) {
            const Color colour = Lerp(_timerText->GetColor(), Red, PingPong(elapsed, 0.25f));
            _timerText->SetText(
                fmt::format("<color={}>{}</color>{}", Hex(colour), digits.substr(0, 1), digits.substr(1)));
        }
        // Ten dying vibrations over half a second, played forward and then back.
        const float t = PingPong(elapsed, 0.5f);
        // The swing shrinks as t grows: at t = 0.025 the sine is at its peak and adds 0.0975,
        // while at t = 1 nothing is left. It is added to the resting scale, not the present one,
        // so the timer doesn't drift in size.
        const float punch = 0.1f * (1 - t) * std::sin(t * 10 * 2 * std::numbers::pi_v<float>);
        transform.SetLocalScale(rest + Vec3(punch));
        co_yield NextFrame{};
    }
}

void BonusLevelUiController::IncreaseGemCount(int amount) {
    _collectedGems += amount;
    // A count still running is stopped, or two tweens would write the same label. The new one goes
    // on from the number on show: with 10 collected and 6 shown, 5 more gems count from 6 to 15.
    if (_gemTextRoutine != 0) {
        StopRoutine(_gemTextRoutine);
    }
    _gemTextRoutine = StartRoutine(CountGems(_displayedGemAmount, _collectedGems));
}

Routine BonusLevelUiController::CountGems(int from, int to) {
    co_yield FastTween::Tween(from, to, 0.5f, [this](int value) {
        _displayedGemAmount = value;
        _gemCollectedText->SetText(std::to_string(value));
    });
    // Clears the id once the count is done, so the next gain doesn't try to stop a finished
    // routine.
    _gemTextRoutine = 0;
}

Routine BonusLevelUiController::DisplayFinished() {
    _gemCollectedContainer->GetSceneObject().SetActive(false);
    _timerText->GetSceneObject().SetActive(false);
    co_yield Seconds{0.5f};
    _finishedCanvasGroup->SetAlpha(0);
    _totalGemsText->SetText("0");
    _finishedCanvasGroup->GetSceneObject().SetActive(true);
    co_yield FastTween::Tween(0.0f, 1.0f, 0.5f, [this](float alpha) { _finishedCanvasGroup->SetAlpha(alpha); });
    // Counts about 35 gems a second, so 70 gems take 2 seconds. It uses the collected total, not
    // the displayed one, so a gem count cut short doesn't lower the result.
    co_yield FastTween::Tween(0, _collectedGems, static_cast<float>(_collectedGems) / 35,
                              [this](int value) { _totalGemsText->SetText(FormatNumber(value)); });
}

}  // namespace rotfang
