#pragma once

#include "data/record/economy_types.hpp"
#include "data/sound/audio_clip_fx_pack.hpp"
#include "engine/core/math.hpp"
#include "toolkit/core/mono_singleton.hpp"

#include <optional>
#include <string>

namespace rotfang {

class CanvasGroup;
class FlyingResourcesUiEffect;
class Image;
class Label;

/// A whole number with group separators and no decimals: 12,345.
std::string FormatGrouped(long long value);

/// The main menu's top bar: the player's level and experience, the energy with its refill countdown, the
/// coins and the gems. Counters count from the old to the new value; flying icons land on it.
class TopBarUi : public MonoSingleton<TopBarUi> {
public:
    static constexpr int ShownMaxEnergy = 30;
    static constexpr int ShownPlayCost = 5;

    static void Describe(Fields<TopBarUi>& fields);

    Vec3 StarsAnimationTarget() const;
    Vec3 GemsAnimationTarget() const;
    Vec3 CoinsAnimationTarget() const;
    Vec3 EnergyAnimationTarget() const;

    /// Redraws everything from the record at once.
    void Refresh();
    /// Redraws only the energy counter, its bar and its countdown from the record.
    void RefreshEnergy();
    void DisplayXp();
    /// One experience point arrived.
    void AnimateXpGain();
    Routine AnimateEnergyCostReduction();
    /// Throws `std::invalid_argument` for a resource without a counter.
    Routine AnimateNotEnoughCurrency(ResourceType type);
    void OnClickedPlusSign();

    int DisplayedLevel() const { return _displayedLevel; }
    int DisplayedXp() const { return _displayedXp; }

    void Start() override;
    void OnEnabled() override;
    void OnDestroyed() override;

protected:
    void InternalInit() override {}
    void InternalOnDestroy() override {}

private:
    void OnCoinsChanged(int from, int to);
    void OnGemsChanged(int from, int to, const std::string& reason);
    void OnEnergyChanged(int from, int to);
    void OnNextEnergyTick(int seconds);
    void CountCounter(RoutineId& routine, int from, int to, std::function<void(int)> show);
    void Punch(Transform& target, float amount, float duration, int vibrato, RoutineId& routine);

    Ref<Label> _levelText;
    Ref<Label> _xpText;
    Ref<Label> _energyText;
    Ref<Label> _energyCostText;
    Ref<Label> _nextEnergyInText;
    Ref<Label> _coinText;
    Ref<Label> _premiumText;
    Ref<Image> _energyFill;
    Ref<Image> _levelFill;
    Ref<CanvasGroup> _energyCostCanvasGroup;
    float _energyPriceAnimationTime = 1;
    float _priceAnimationYAdd = -95;
    int _notEnoughResourceFlashAmount = 2;
    float _notEnoughResourceFlashDuration = 0.2f;
    std::optional<AudioClipFxPack> _gainXpSfx;
    std::optional<AudioClipFxPack> _levelUpSfx;
    /// A burst of stars that spring out of the level and fall back into it on a level-up.
    Ref<FlyingResourcesUiEffect> _levelUpFx;
    int _levelUpFxAmount = 8;

    RoutineId _coinsRoutine = 0;
    RoutineId _gemsRoutine = 0;
    RoutineId _energyRoutine = 0;
    RoutineId _levelPunch = 0;
    RoutineId _xpPunch = 0;
    int _displayedLevel = 0;
    int _displayedXp = 0;
    bool _started = false;
};

}  // namespace rotfang
