/*
 * Plays the show that follows an upgrade as one long routine, started by Display and paced by an
 * animation clip. Animate fills the screen with the old numbers, then before each step awaits
 * WaitToProgressAnimation, which lets the clip run until ProgressAnimation stops it at a mark.
 * CountStat moves one stat and its change label together. Taps and waits both set the scale of the
 * game clock. TryClose hides the screen and raises FinishedUpgradeAnimation once Animate has set
 * _isDone.
 */
#include "menus/items/level_up_animation.hpp"

#include "data/catalogues/progression_item_metadata.hpp"
#include "data/record/player_state_controller.hpp"
#include "data/record/progression_state.hpp"
#include "engine/animation/animator.hpp"
#include "engine/core/number_format.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/label.hpp"
#include "menus/items/item_stats.hpp"
#include "menus/items/survivor_profile.hpp"
#include "toolkit/core/safe_invoke.hpp"
#include "toolkit/tweens/fast_tween.hpp"

#include <fmt/args.h>

#include <algorithm>
#include <cmath>

namespace rotfang {

namespace {

constexpr float PulseScale = 1.1f;
/// The pulses end a little before the count, so the label settles on its final value.
constexpr float PulseShare = 0.9f;

std::string FormatStat(float value, bool wholeNumbers, const char* suffix) {
    return FormatNumber(value, wholeNumbers ? "N0" : "N2") + suffix;
}

}  // namespace

void LevelUpAnimation::Describe(Fields<LevelUpAnimation>& fields) {
    fields.Inherit<MonoSingleton<LevelUpAnimation>>();
    fields.Required("profile", &LevelUpAnimation::_profile);
    fields.Add("animator", &LevelUpAnimation::_animator);
    fields.Required("levelText", &LevelUpAnimation::_levelText);
    fields.Required("nameText", &LevelUpAnimation::_nameText);
    fields.Required("xpText", &LevelUpAnimation::_xpText);
    fields.Required("regularFill", &LevelUpAnimation::_regularFill);
    fields.Add("xpBarTickStartDelay", &LevelUpAnimation::_xpBarTickStartDelay);
    fields.Add("xpBarTickTime", &LevelUpAnimation::_xpBarTickTime);
    fields.Add("upgradeTextTime", &LevelUpAnimation::_upgradeTextTime);
    fields.Add("upgradeDelay", &LevelUpAnimation::_upgradeDelay);
    fields.Add("upgradePulsateAmount", &LevelUpAnimation::_upgradePulsateAmount);
    fields.Add("tickSfx", &LevelUpAnimation::_tickSfx);
    fields.Add("tapSfx", &LevelUpAnimation::_tapSfx);
    fields.Required("currentDamageText", &LevelUpAnimation::_currentDamageText);
    fields.Required("upgradeDamageText", &LevelUpAnimation::_upgradeDamageText);
    fields.Required("currentFireRateText", &LevelUpAnimation::_currentFireRateText);
    fields.Required("upgradeFireRateText", &LevelUpAnimation::_upgradeFireRateText);
    fields.Required("currentReloadSpeedText", &LevelUpAnimation::_currentReloadSpeedText);
    fields.Required("upgradeReloadSpeedText", &LevelUpAnimation::_upgradeReloadSpeedText);
    fields.Add("reloadRow", &LevelUpAnimation::_reloadRow);
    fields.Add("levelFormat", &LevelUpAnimation::_levelFormat);
    fields.Method("TryClose", &LevelUpAnimation::TryClose);
    fields.Method("ProgressAnimation", &LevelUpAnimation::ProgressAnimation);
    fields.Method("AnimationFinished", &LevelUpAnimation::AnimationFinished);
}

void LevelUpAnimation::OnDestroyed() {
    FinishedUpgradeAnimation.Clear();
}

void LevelUpAnimation::SetSpeed(float speed) {
    if (Animator* animator = _animator.Get()) {
        animator->SetFloat("Speed", speed);
    }
}

void LevelUpAnimation::Display(const BasePlayerProgressionMetadata& item) {
    StopAllRoutines();
    _isDone = false;
    // Marks left over from an interrupted show would let the new one run through its first waits
    // at once, so the count starts again from zero. A show cut short here does not raise
    // FinishedUpgradeAnimation.
    _marksReached = 0;
    GetSceneObject().SetActive(true);
    StartRoutine(Animate(&item));
}

void LevelUpAnimation::OnPointerClick(const PointerEvent& /*event*/) {
    if (_tapSfx) {
        _tapSfx->Play2D();
    }
    TryClose();
}

void LevelUpAnimation::TryClose() {
    if (!_isDone) {
        // Holds until the show next sets the scale back to 1: a tap during the damage count speeds
        // up the rest of that count, and the wait after it returns to normal speed.
        GameTime().SetTimeScale(FastForwardTimeScale);
        return;
    }
    _isDone = false;
    GameTime().SetTimeScale(1);
    StopAllRoutines();
    GetSceneObject().SetActive(false);
    // Raised last, with the clock at normal speed and the screen hidden, so a handler may call
    // Display again without the new show being stopped here.
    SafeInvoke(FinishedUpgradeAnimation);
}

void LevelUpAnimation::ProgressAnimation() {
    SetSpeed(0);
    ++_marksReached;
}

void LevelUpAnimation::AnimationFinished() {
    GameTime().SetTimeScale(1);
}

// Lets the clip run, then waits frame by frame for a mark and uses up one. If two marks came in a
// single frame the count is 2: this wait leaves 1, and the next returns without waiting.
Routine LevelUpAnimation::WaitToProgressAnimation() {
    GameTime().SetTimeScale(1);
    SetSpeed(1);
    // Without a clip to pace it the show simply goes on.
    while (_marksReached == 0 && _animator) {
        co_yield NextFrame{};
    }
    GameTime().SetTimeScale(1);
    // Without an animator the count can still be 0 here; the lower bound keeps it from going
    // negative.
    _marksReached = std::max(_marksReached - 1, 0);
}

// The item is read only before the first co_yield. The later steps use the numbers taken by then,
// so a change to the record during the show does not alter what is counted.
Routine LevelUpAnimation::Animate(const BasePlayerProgressionMetadata* item) {
    _nameText->SetText(item->DisplayName());
    const ItemKind kind = item->Type() == MetaProgressionItemType::Weapon ? ItemKind::Weapon : ItemKind::Survivor;
    // A copy, because the level is set back and the cards are filled up for display, and the
    // player's own record must keep the upgrade.
    std::unique_ptr<BasePlayerProgressionState> shown =
        PlayerStateController::GetState().GetProgressableItemState(kind, item->Id()).Clone();
    const int level = shown->Xp().Level;
    fmt::dynamic_format_arg_store<fmt::format_context> arguments;
    arguments.push_back(level);
    _levelText->SetText(fmt::vformat(_levelFormat, arguments));
    // The level has to be lowered before the cards needed are asked for: for an item now at level
    // 5 the bar shows what the step from 4 to 5 took, not the step to 6.
    shown->Xp().Level = std::max(level - 1, 0);
    const int needed = std::max(1, shown->GetXpForNextLevel().value_or(1));
    shown->Xp().Xp = needed;
    _profile->SetProfileCopy(*item, std::move(shown));
    GameTime().SetTimeScale(1);

    // Both levels are held at 1 or more, so an item at level 1 is compared with itself and shows
    // changes of zero.
    const ItemStatLine before = ItemStats::AtLevel(*item, std::max(level - 1, 1));
    const ItemStatLine after = ItemStats::AtLevel(*item, std::max(level, 1));
    const float damageChange = std::abs(after.damage - before.damage);
    const float rateChange = std::abs(after.fireRate - before.fireRate);
    const bool hasReload = before.reloadTime.has_value() && after.reloadTime.has_value();
    const float reloadChange = hasReload ? std::abs(*after.reloadTime - *before.reloadTime) : 0;

    _currentDamageText->SetText(FormatStat(before.damage, true, ""));
    _currentFireRateText->SetText(FormatStat(before.fireRate, false, "/sec"));
    _upgradeDamageText->SetText("+" + FormatStat(damageChange, true, ""));
    _upgradeFireRateText->SetText("+" + FormatStat(rateChange, false, ""));
    _upgradeDamageText->GetSceneObject().SetActive(true);
    _upgradeFireRateText->GetSceneObject().SetActive(true);
    if (SceneObject* row = _reloadRow.Get()) {
        row->SetActive(hasReload);
    }
    _upgradeReloadSpeedText->GetSceneObject().SetActive(hasReload);
    if (hasReload) {
        _currentReloadSpeedText->SetText(FormatStat(*before.reloadTime, false, "s"));
        _upgradeReloadSpeedText->SetText("-" + FormatStat(reloadChange, false, ""));
    }
    _regularFill->SetFillAmount(1);
    if (Animator* animator = _animator.Get()) {
        animator->SetTrigger("Animate");
    }

    co_yield WaitToProgressAnimation();
    co_yield Seconds{_xpBarTickStartDelay};
    Label* xpText = _xpText.Get();
    Image* fill = _regularFill.Get();
    // Runs from full to empty. With 20 cards needed, f at 0.5 gives a half-full bar and the text
    // 10/20; part cards are rounded down.
    co_yield FastTween::Tween(1.0f, 0.0f, _xpBarTickTime, [xpText, fill, needed](float f) {
        fill->SetFillAmount(f);
        xpText->SetText(fmt::format("{}/{}", FormatNumber(std::floor(static_cast<float>(needed) * f), "N0"),
                                    FormatNumber(needed, "N0")));
    });

    co_yield WaitToProgressAnimation();
    co_yield Seconds{_upgradeDelay};
    co_yield CountStat(_currentDamageText.Get(), _upgradeDamageText.Get(), before.damage, damageChange, 1, true, "");
    _upgradeDamageText->GetSceneObject().SetActive(false);

    co_yield WaitToProgressAnimation();
    co_yield Seconds{_upgradeDelay};
    co_yield CountStat(_currentFireRateText.Get(), _upgradeFireRateText.Get(), before.fireRate, rateChange, 1, false,
                       "/sec");
    _upgradeFireRateText->GetSceneObject().SetActive(false);

    // Awaited even without a reload time, so the show uses up the same number of marks for every
    // weapon.
    co_yield WaitToProgressAnimation();
    co_yield Seconds{_upgradeDelay};
    if (hasReload) {
        // Reload counts down: with 2.0 before and a change of 0.2, the sign of -1 ends the label
        // at 1.80s.
        co_yield CountStat(_currentReloadSpeedText.Get(), _upgradeReloadSpeedText.Get(), *before.reloadTime,
                           reloadChange, -1, false, "s");
    }
    _upgradeReloadSpeedText->GetSceneObject().SetActive(false);
    _isDone = true;
    GameTime().SetTimeScale(1);
    // The clip plays out past its last mark: the hint to tap comes up.
    SetSpeed(1);
}

// Counts one stat: as s goes from 0 to 1 the current value takes on the change while the change
// label falls to zero. From 100 with a change of 10 and a sign of 1, s at 0.5 shows 105 and +5.
Routine LevelUpAnimation::CountStat(Label* current, Label* change, float from, float delta, int sign, bool wholeNumbers,
                                    const char* suffix) {
    Transform& label = current->GetTransform();
    // Worked out once, from the clock's scale at the start: a text time of 0.5 gives 0.45 seconds
    // at normal speed and 0.045 when fast-forwarded. The lower bound avoids a division by zero
    // when the clock is stopped.
    const float pulseTime = _upgradeTextTime * PulseShare / std::max(GameTime().TimeScale(), 1e-3f);
    StartRoutine(FastTween::Pulsate(1, PulseScale, pulseTime, _upgradePulsateAmount,
                                    [&label](float scale) { label.SetLocalScale(Vec3(scale)); }));
    const std::string changePrefix = sign > 0 ? "+" : "-";
    const AudioClipFxPack* tick = _tickSfx ? &*_tickSfx : nullptr;
    co_yield FastTween::Tween(0.0f, 1.0f, _upgradeTextTime, [=](float s) {
        current->SetText(FormatStat(from + static_cast<float>(sign) * delta * s, wholeNumbers, suffix));
        change->SetText(changePrefix + FormatStat(delta * (1 - s), wholeNumbers, ""));
        if (tick != nullptr) {
            tick->Play2D();
        }
    });
}

}  // namespace rotfang
