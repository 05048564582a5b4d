#pragma once

#include "data/record/record_catalogue.hpp"
#include "data/record/xp_data.hpp"
#include "engine/core/time.hpp"

#include <memory>

namespace rotfang {

/// An upgradable item as the record keeps it: the definition's id, its level (0 = locked) and the cards
/// collected toward the next level.
class BasePlayerProgressionState {
public:
    static void Describe(Fields<BasePlayerProgressionState>& fields);

    BasePlayerProgressionState() = default;
    BasePlayerProgressionState(const Guid& id, int level) : Id(id), _xp(level) {}
    BasePlayerProgressionState(BasePlayerProgressionState&&) noexcept = default;
    BasePlayerProgressionState& operator=(BasePlayerProgressionState&&) noexcept = default;
    virtual ~BasePlayerProgressionState() = default;

    virtual ItemKind Kind() const = 0;
    /// A deep copy of the same kind, made through the stored text.
    virtual std::unique_ptr<BasePlayerProgressionState> Clone() const = 0;

    XpData& Xp() { return _xp; }
    const XpData& Xp() const { return _xp; }
    bool IsUnlocked() const { return _xp.Level > 0; }
    /// The cards the next level costs, by the item's formula; none when the item left the catalogue.
    std::optional<int> GetXpForNextLevel() const;
    bool IsReadyToLevel() const;
    void AddXp(int amount) { _xp.AddXp(amount); }

    Guid Id;

protected:
    XpData _xp;
};

/// A weapon as the record keeps it: nothing beyond the level and cards.
class PlayerWeaponState final : public BasePlayerProgressionState {
public:
    static void Describe(Fields<PlayerWeaponState>& fields);

    using BasePlayerProgressionState::BasePlayerProgressionState;

    ItemKind Kind() const override { return ItemKind::Weapon; }
    std::unique_ptr<BasePlayerProgressionState> Clone() const override;
};

/// A survivor adds a one-point charge that a mission spends and that comes back after a recharge time.
class PlayerSurvivorState final : public BasePlayerProgressionState {
public:
    static constexpr int MaxEnergy = 1;

    static void Describe(Fields<PlayerSurvivorState>& fields);
    /// Level 0, no cards, charged, with its recharge clock at now.
    static PlayerSurvivorState CreateNew(const Guid& id);

    using BasePlayerProgressionState::BasePlayerProgressionState;

    ItemKind Kind() const override { return ItemKind::Survivor; }
    std::unique_ptr<BasePlayerProgressionState> Clone() const override;

    bool HasFullEnergy() const { return Energy == MaxEnergy; }
    /// Spending from a full charge starts the recharge clock.
    void AddEnergy(int energy);
    void RemoveEnergyForMissionUse();

    int Energy = 0;
    DateTime LastEnergyTickTime;
};

/// The device's local time, from the running game's clock.
DateTime LocalNow();

}  // namespace rotfang
