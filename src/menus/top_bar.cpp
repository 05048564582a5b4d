/*
 * Draws the player's level, experience, energy, coins and gems and animates their changes. Start
 * draws the record once and then subscribes to the change events; coin, gem and energy changes run
 * through CountCounter, which keeps one routine per counter and steps the label from the old to
 * the new value. The level and experience on show are a separate copy: Refresh takes it from the
 * record, and AnimateXpGain moves it on point by point. While the bar is hidden no count or punch
 * starts, and OnEnabled redraws from the record instead.
 */
#include "menus/top_bar.hpp"

#include "data/catalogues/sprite_access.hpp"
#include "data/economy/energy_controller.hpp"
#include "data/formulas/progression_requirement_metadata.hpp"
#include "data/record/player_state_controller.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/label.hpp"
#include "menus/flying_resources.hpp"
#include "menus/main_ui_manager.hpp"
#include "menus/navigation_bar.hpp"
#include "toolkit/tweens/fast_tween.hpp"
#include "toolkit/tweens/fast_tween_util.hpp"

#include <numbers>
#include <stdexcept>

namespace rotfang {

std::string FormatGrouped(long long value) {
    // The sign is taken off before grouping so that it doesn't count as a digit: with it, -123
    // would have length 4 and come out as "-,123".
    const bool negative = value < 0;
    std::string digits = std::to_string(negative ? -value : value);
    std::string out;
    const int length = static_cast<int>(digits.size());
    for (int i = 0; i < length; ++i) {
        // A comma goes before a digit when the digits left, this one included, are a multiple of
        // three. For 12345 that is i = 2 with three left, giving 12,345. The test i > 0 keeps
        // 123456 from starting with a comma.
        if (i > 0 && (length - i) % 3 == 0) {
            out += ',';
        }
        out += digits[static_cast<size_t>(i)];
    }
    return negative ? "-" + out : out;
}

void TopBarUi::Describe(Fields<TopBarUi>& fields) {
    fields.Inherit<MonoSingleton<TopBarUi>>();
    fields.Required("levelText", &TopBarUi::_levelText);
    fields.Required("xpText", &TopBarUi::_xpText);
    fields.Required("energyText", &TopBarUi::_energyText);
    fields.Required("energyCostText", &TopBarUi::_energyCostText);
    fields.Required("nextEnergyInText", &TopBarUi::_nextEnergyInText);
    fields.Required("coinText", &TopBarUi::_coinText);
    fields.Required("premiumText", &TopBarUi::_premiumText);
    fields.Required("energyFill", &TopBarUi::_energyFill);
    fields.Required("levelFill", &TopBarUi::_levelFill);
    fields.Required("energyCostCanvasGroup", &TopBarUi::_energyCostCanvasGroup);
    fields.Add("energyPriceAnimationTime", &TopBarUi::_energyPriceAnimationTime);
    fields.Add("priceAnimationYAdd", &TopBarUi::_priceAnimationYAdd);
    fields.Add("notEnoughResourceFlashAmount", &TopBarUi::_notEnoughResourceFlashAmount);
    fields.Add("notEnoughResourceFlashDuration", &TopBarUi::_notEnoughResourceFlashDuration);
    fields.Add("gainXpSfx", &TopBarUi::_gainXpSfx);
    fields.Add("levelUpSfx", &TopBarUi::_levelUpSfx);
    fields.Add("levelUpFx", &TopBarUi::_levelUpFx);
    fields.Add("levelUpFxAmount", &TopBarUi::_levelUpFxAmount);
    fields.Method("OnClickedPlusSign", &TopBarUi::OnClickedPlusSign);
}

// This target and the three below are worked out from the label at each call, not stored.
Vec3 TopBarUi::StarsAnimationTarget() const {
    return InterfacePosition(_levelText->GetSceneObject());
}
Vec3 TopBarUi::GemsAnimationTarget() const {
    return InterfacePosition(_premiumText->GetSceneObject());
}
Vec3 TopBarUi::CoinsAnimationTarget() const {
    return InterfacePosition(_coinText->GetSceneObject());
}
Vec3 TopBarUi::EnergyAnimationTarget() const {
    return InterfacePosition(_energyText->GetSceneObject());
}

void TopBarUi::Start() {
    Refresh();
    PlayerState& state = PlayerStateController::GetState();
    state.CurrencyChanged.Add(this, &TopBarUi::OnCoinsChanged);
    state.GemsChanged.Add(this, &TopBarUi::OnGemsChanged);
    state.EnergyChanged.Add(this, &TopBarUi::OnEnergyChanged);
    EnergyController::NextEnergyTimerTicked().Add(this, &TopBarUi::OnNextEnergyTick);
    // An energy point only changes the energy: the experience shown may be lagging behind flying stars.
    EnergyController::GainedEnergy().Add(this, &TopBarUi::RefreshEnergy);
    // Set last, so an OnEnabled that comes before Start has finished draws nothing and leaves the
    // first drawing to Start.
    _started = true;
}

void TopBarUi::OnEnabled() {
    // Counters stop counting while hidden; coming back they show the record as it is.
    if (_started) {
        Refresh();
    }
}

// Each subscription that Start makes with this object as owner is taken back here. A new one in
// Start needs its removal added here too.
void TopBarUi::OnDestroyed() {
    PlayerState& state = PlayerStateController::GetState();
    state.CurrencyChanged.RemoveOwner(this);
    state.GemsChanged.RemoveOwner(this);
    state.EnergyChanged.RemoveOwner(this);
    EnergyController::NextEnergyTimerTicked().RemoveOwner(this);
    EnergyController::GainedEnergy().RemoveOwner(this);
}

void TopBarUi::RefreshEnergy() {
    // A count still running would write its next intermediate value over the text set below, so it
    // is stopped first.
    if (_energyRoutine != 0) {
        StopRoutine(_energyRoutine);
        _energyRoutine = 0;
    }
    const int energy = PlayerStateController::GetState().Energy();
    _energyText->SetText(fmt::format("{}/{}", energy, ShownMaxEnergy));
    // The countdown shows only below 30 energy; at 30 or more it is switched off.
    _nextEnergyInText->GetSceneObject().SetActive(energy < ShownMaxEnergy);
    // The cast keeps this from being an integer division: 12 of 30 fills 0.4 of the bar, not 0.
    _energyFill->SetFillAmount(static_cast<float>(energy) / ShownMaxEnergy);
}

void TopBarUi::Refresh() {
    // The loop goes over pointers so that the zero lands in the members themselves. The energy
    // routine is left out because RefreshEnergy stops it.
    for (RoutineId* routine : {&_coinsRoutine, &_gemsRoutine}) {
        if (*routine != 0) {
            StopRoutine(*routine);
            *routine = 0;
        }
    }
    PlayerState& state = PlayerStateController::GetState();
    RefreshEnergy();
    _coinText->SetText(FormatGrouped(state.Coins()));
    _premiumText->SetText(FormatGrouped(state.Gems()));
    // AnimateXpGain counts on from these two values, so they are set together, before DisplayXp
    // reads them.
    _displayedLevel = state.Xp().Level;
    _displayedXp = state.Xp().Xp;
    DisplayXp();
}

// Replaces any count under way with a new linear one of half a second. The id passed in must
// belong to a member of the bar: it is written again when the tween ends, long after this call has
// returned. Zero means that no count is running.
void TopBarUi::CountCounter(RoutineId& routine, int from, int to, std::function<void(int)> show) {
    if (routine != 0) {
        StopRoutine(routine);
        routine = 0;
    }
    if (!GetSceneObject().ActiveInHierarchy()) {
        // Hidden, the bar counts nothing; it shows the record again when it is shown.
        return;
    }
    // The old value is written at once, so the label doesn't keep a number from a count that was
    // just cut off.
    show(from);
    RoutineId* slot = &routine;
    routine = StartRoutine(FastTween::Tween(from, to, 0.5f, std::move(show), EaseType::linear, [slot] { *slot = 0; }));
}

void TopBarUi::OnCoinsChanged(int from, int to) {
    CountCounter(_coinsRoutine, from, to, [this](int value) { _coinText->SetText(FormatGrouped(value)); });
}

void TopBarUi::OnGemsChanged(int from, int to, const std::string& /*reason*/) {
    CountCounter(_gemsRoutine, from, to, [this](int value) { _premiumText->SetText(FormatGrouped(value)); });
}

void TopBarUi::OnEnergyChanged(int from, int to) {
    // Only the fill is clamped. With 36 energy the text reads 36/30 while the bar stays at 1.
    CountCounter(_energyRoutine, from, to, [this](int value) {
        _energyText->SetText(fmt::format("{}/{}", FormatGrouped(value), ShownMaxEnergy));
        _energyFill->SetFillAmount(Clamp01(static_cast<float>(value) / ShownMaxEnergy));
    });
}

void TopBarUi::OnNextEnergyTick(int seconds) {
    // 125 seconds gives 02:05; both parts are padded to two digits so the text keeps its width.
    const int minutes = (seconds / 60) % 60;
    _nextEnergyInText->SetText(fmt::format("{:02}:{:02}", minutes, seconds % 60));
}

void TopBarUi::DisplayXp() {
    const int needed =
        ProgressionRequirementMetadata::Instance().PlayerXpRequirements().GetXpRequirementForLevel(_displayedLevel);
    _levelText->SetText(std::to_string(_displayedLevel));
    // A requirement of zero or less shows a full bar and avoids dividing by zero. Otherwise 30 of
    // 120 points fill 0.25.
    _levelFill->SetFillAmount(needed > 0 ? static_cast<float>(_displayedXp) / static_cast<float>(needed) : 1.0f);
    _xpText->SetText(fmt::format("{}/{} <sprite=0>", _displayedXp, needed));
}

// Makes the target's scale swing around 1 and settle. The target is captured by reference, so it
// must outlive the routine. The punch assumes a resting scale of 1.
void TopBarUi::Punch(Transform& target, float amount, float duration, int vibrato, RoutineId& routine) {
    if (routine != 0) {
        StopRoutine(routine);
    }
    // A stopped punch leaves the scale in mid-swing. It is put back before the visibility check,
    // so a hidden bar doesn't keep a distorted label.
    target.SetLocalScale(Vec3(1));
    routine = 0;
    if (!GetSceneObject().ActiveInHierarchy()) {
        return;
    }
    RoutineId* slot = &routine;
    routine = StartRoutine(FastTween::Tween(
        0.0f, 1.0f, duration,
        [&target, amount, vibrato](float t) {
            // The sine makes vibrato half-waves and (1 - t) fades them out. With amount 0.2 and
            // vibrato 3, t = 0.5 gives sin(1.5π) * 0.5 = -0.5, so a scale of 0.9.
            const float wave = std::sin(t * std::numbers::pi_v<float> * static_cast<float>(vibrato)) * (1 - t);
            target.SetLocalScale(Vec3(1 + amount * wave));
        },
        EaseType::linear,
        [&target, slot] {
            target.SetLocalScale(Vec3(1));
            *slot = 0;
        }));
}

// Adds one point to the copy on show without touching the record.
void TopBarUi::AnimateXpGain() {
    ++_displayedXp;
    const int needed =
        ProgressionRequirementMetadata::Instance().PlayerXpRequirements().GetXpRequirementForLevel(_displayedLevel);
    if (_displayedXp < needed) {
        if (_gainXpSfx) {
            _gainXpSfx->Play2D();
        }
    } else {
        ++_displayedLevel;
        // The requirement was read for the level just left, and any surplus carries over. With 100
        // needed, going from 99 to 100 shows the next level with 0 points.
        _displayedXp -= needed;
        Punch(_levelText->GetTransform(), 0.2f, 1, 3, _levelPunch);
        if (_levelUpSfx) {
            _levelUpSfx->Play2D();
        }
        if (FlyingResourcesUiEffect* fx = _levelUpFx.Get(); fx != nullptr && GetSceneObject().ActiveInHierarchy()) {
            const Vec3 level = StarsAnimationTarget();
            fx->Play(SpriteAccess::Instance().StarsSprite(), level, level, _levelUpFxAmount);
        }
    }
    Punch(_xpText->GetTransform(), 0.1f, 0.2f, 2, _xpPunch);
    // DisplayXp looks the requirement up again, as the level may have just risen.
    DisplayXp();
}

Routine TopBarUi::AnimateEnergyCostReduction() {
    _energyCostText->SetText(std::to_string(ShownPlayCost));
    _energyCostCanvasGroup->GetSceneObject().SetActive(true);
    Transform& group = _energyCostCanvasGroup->GetTransform();
    const Vec3 start = group.LocalPosition();
    const Vec3 end = start + Vec3(0, _priceAnimationYAdd, 0);
    // The step function copies start and end, so each position is computed from the same two
    // points and not from the previous step. The alpha falls from 1 to 0.3 meanwhile.
    co_yield FastTween::Tween(
        0.0f, 1.0f, _energyPriceAnimationTime,
        [this, &group, start, end](float t) {
            _energyCostCanvasGroup->SetAlpha(Lerp(1.0f, 0.3f, t));
            group.SetLocalPosition(Lerp(start, end, t));
        },
        EaseType::easeOutSine);
}

// Chooses the label and hands back the pulsing routine for the caller to run. This is a plain
// function, not a coroutine, so a bad type throws at the call itself.
Routine TopBarUi::AnimateNotEnoughCurrency(ResourceType type) {
    Label* label = nullptr;
    switch (type) {
        case ResourceType::Coins:
            label = _coinText.Get();
            break;
        case ResourceType::Gems:
            label = _premiumText.Get();
            break;
        case ResourceType::Energy:
            label = _energyText.Get();
            break;
        default:
            throw std::invalid_argument("type");
    }
    return FastTweenUtil::PulsateText(*label, Color::Red, _notEnoughResourceFlashAmount,
                                      _notEnoughResourceFlashDuration, 1.1f);
}

void TopBarUi::OnClickedPlusSign() {
    // Without a manager or a store screen the click does nothing.
    if (MainUiManager* manager = MainUiManager::Instance()) {
        if (TabScreen* store = manager->StoreScreen()) {
            store->Open();
        }
    }
}

}  // namespace rotfang
