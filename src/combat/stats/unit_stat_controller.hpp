#pragma once

#include "combat/stats/temporal_stat_modifier.hpp"
#include "data/catalogues/stat_modifier.hpp"
#include "data/catalogues/stat_type.hpp"
#include "engine/core/event.hpp"

#include <array>
#include <span>
#include <vector>

namespace rotfang {

/// The table of one unit's stats, that all its tuning is scaled by. Abilities, perks, levels, difficulty
/// and pickups add to it; weapons, movement and damage read it. Timed modifiers add their amounts for a
/// while and take back exactly what they added, so a change cut short by a stat's floor is not undone
/// by more than it did.
class UnitStatController {
public:
    UnitStatController();
    UnitStatController(const UnitStatController&) = delete;
    UnitStatController& operator=(const UnitStatController&) = delete;

    /// Adds to a stat, which never drops below its floor (0, or 0.1 for stats that scale).
    void ModifyStat(StatType type, float amount);
    /// Adds each amount times the multiplier; -1 takes a set away again.
    void ModifyStat(std::span<const StatModifier> statModifiers, float multiplier);
    void ModifyStat(const StatModifier& statModifier, float multiplier);

    /// The stored value.
    float GetStatModifier(StatType type) const;
    /// A value scaled by a stat: multiplied by it, or for a speed of time shortened by it (never below
    /// 0). A stat that does not scale is an error, and the value comes back unchanged.
    float GetModifiedValue(float value, StatType type) const;

    void ApplyTemporalStatModifier(const TemporalStatModifier& statModifier);
    /// Ages the timed modifiers; one whose time left is no longer above the step ends in it.
    void Tick(float deltaTime);
    /// Drops the listeners (the unit is gone).
    void Dispose();

    Event<StatType, float> StatUpgraded;  ///< After every change, with the new value.

private:
    struct TemporalStatModifierState {
        Guid id;
        TemporalStatModifier modifier;
        float remainingTime = 0;
        /// What each of the modifier's amounts actually changed, to be taken back at the end.
        std::vector<StatModifier> applied;
    };

    /// Adds to a stat and returns the change that the floor let through.
    float Change(StatType type, float amount);

    std::array<float, StatTypeCount> _stats{};
    std::vector<TemporalStatModifierState> _activeModifiers;
};

}  // namespace rotfang
