/*
 * Keeps one unit's stats as an array of floats indexed by StatType, and sends lasting and timed
 * changes alike through Change, which applies the floor and raises StatUpgraded. A timed modifier
 * records what Change returned for each of its amounts; Tick counts its time down and then feeds
 * that record back through ModifyStat with -1. Readers get either the raw number or a value scaled
 * by it, and bit masks decide a stat's start value, floor and form of scaling.
 */
#include "combat/stats/unit_stat_controller.hpp"

#include "engine/core/enum_names.hpp"
#include "engine/core/log.hpp"
#include "toolkit/core/safe_invoke.hpp"

#include <algorithm>
#include <stdexcept>

namespace rotfang {

namespace {

// Shifting by a negative number, or by 32 or more, is undefined, so a type from a caller has to
// pass IsStat before it gets here.
constexpr std::uint32_t Bit(StatType type) {
    return 1u << static_cast<int>(type);
}

constexpr std::uint32_t StartAtZero = Bit(StatType::BulletBounce) | Bit(StatType::BulletPenetration) |
                                      Bit(StatType::ExtraBulletsPerShotChance) | Bit(StatType::DamageOverTime) |
                                      Bit(StatType::InstantKillChance) | Bit(StatType::ExplodingBullets) |
                                      Bit(StatType::EnemyPushbackOnTouch) | Bit(StatType::AdrenalineRush) |
                                      Bit(StatType::StartingArmor) | Bit(StatType::StartingUpgrade);
constexpr std::uint32_t FloorAtZero = 0x62BF48;
constexpr std::uint32_t MultiplyForm = 0x1942ED;
constexpr std::uint32_t InverseForm = 0x40012;

/// Seconds of rounding that repeated steps of 0.02 pile up; a modifier does not outlast its time by a step.
constexpr float StepTolerance = 1e-5f;

/// The lowest value of a stat that scales: it may shrink its tuning to a tenth, never to nothing.
constexpr float ScalingFloor = 0.1f;

bool IsStat(StatType type) {
    const int value = static_cast<int>(type);
    return value >= 0 && value < StatTypeCount;
}

float FloorOf(StatType type) {
    return (FloorAtZero & Bit(type)) != 0 ? 0.0f : ScalingFloor;
}

size_t Index(StatType type) {
    return static_cast<size_t>(type);
}

}  // namespace

// A stat outside StartAtZero starts at 1, which leaves a scaled value unchanged in both forms.
UnitStatController::UnitStatController() {
    for (int i = 0; i < StatTypeCount; ++i) {
        _stats[static_cast<size_t>(i)] = (StartAtZero & (1u << i)) != 0 ? 0.0f : 1.0f;
    }
}

void UnitStatController::ModifyStat(StatType type, float amount) {
    Change(type, amount);
}

void UnitStatController::ModifyStat(std::span<const StatModifier> statModifiers, float multiplier) {
    for (const StatModifier& modifier : statModifiers) {
        Change(modifier.Type(), modifier.Amount() * multiplier);
    }
}

void UnitStatController::ModifyStat(const StatModifier& statModifier, float multiplier) {
    Change(statModifier.Type(), statModifier.Amount() * multiplier);
}

// At 0.3 with a floor of 0.1, adding -0.5 stores 0.1 and returns -0.2. Taking that back lands on
// 0.3 again, where taking back the full -0.5 would give 0.6.
float UnitStatController::Change(StatType type, float amount) {
    if (!IsStat(type)) {
        throw std::out_of_range("type");
    }
    float& value = _stats[Index(type)];
    const float old = value;
    value = std::max(old + amount, FloorOf(type));
    SafeInvoke(StatUpgraded, type, value);
    return value - old;
}

float UnitStatController::GetStatModifier(StatType type) const {
    return IsStat(type) ? _stats[Index(type)] : 0.0f;
}

float UnitStatController::GetModifiedValue(float value, StatType type) const {
    if (!IsStat(type)) {
        Log::Error("Stat type {} not expected being scaled.", static_cast<int>(type));
        return value;
    }
    const float stat = _stats[Index(type)];
    if ((MultiplyForm & Bit(type)) != 0) {
        return stat * value;
    }
    // A value of 2 becomes 2 - 0.25 * 2 = 1.5 at a stat of 1.25, and grows to 3 at a stat of 0.5.
    if ((InverseForm & Bit(type)) != 0) {
        // Twice the speed leaves no time at all; a faster one can't make it negative.
        return std::max(value - (stat - 1) * value, 0.0f);
    }
    Log::Error("Stat type {} not expected being scaled.", EnumName(type));
    return value;
}

void UnitStatController::ApplyTemporalStatModifier(const TemporalStatModifier& statModifier) {
    const auto running = std::ranges::find(_activeModifiers, statModifier.Id(), &TemporalStatModifierState::id);
    // A running id only has its time set to the new duration, even a shorter one; the amounts
    // passed this time are not applied.
    if (running != _activeModifiers.end()) {
        running->remainingTime = statModifier.Duration();
        return;
    }
    TemporalStatModifierState state{statModifier.Id(), statModifier, statModifier.Duration(), {}};
    for (const StatModifier& modifier : statModifier.Modifiers()) {
        state.applied.push_back({modifier.Type(), Change(modifier.Type(), modifier.Amount())});
    }
    _activeModifiers.push_back(std::move(state));
}

void UnitStatController::Tick(float deltaTime) {
    // Runs from the end, so that erasing an entry does not shift one that is still to be visited.
    for (size_t i = _activeModifiers.size(); i-- > 0;) {
        TemporalStatModifierState& state = _activeModifiers[i];
        if (state.remainingTime - deltaTime > StepTolerance) {
            state.remainingTime -= deltaTime;
            continue;
        }
        // Moved out first, because the erase invalidates the state reference. The entry is gone
        // before the stats change, so a StatUpgraded listener that applies the same id again
        // starts it anew instead of refreshing an ended one.
        const std::vector<StatModifier> applied = std::move(state.applied);
        _activeModifiers.erase(_activeModifiers.begin() + static_cast<std::ptrdiff_t>(i));
        ModifyStat(applied, -1);
    }
}

void UnitStatController::Dispose() {
    StatUpgraded.Clear();
}

}  // namespace rotfang
