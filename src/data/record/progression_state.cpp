/*
 * Implements the level, card and charge rules of stored items; weapons and survivors share the
 * base's id and experience. Level costs come from the catalogue by kind and id, while the
 * survivors' recharge clock is stamped from the game's clock. Clones pass through the same field
 * descriptions as stored text, so a member left out of Describe() is missing from the copy too.
 */
#include "data/record/progression_state.hpp"

#include "data/record/economy_types.hpp"
#include "engine/scene/application.hpp"
#include "toolkit/settings/json_util.hpp"

#include <algorithm>
#include <stdexcept>

namespace rotfang {

namespace {

template <typename T>
std::unique_ptr<BasePlayerProgressionState> CloneThroughText(const T& state) {
    const std::optional<std::string> text = JsonUtil::Serialize(state);
    std::optional<T> copy = text ? JsonUtil::Deserialize<T>(*text) : std::nullopt;
    if (!copy) {
        throw std::logic_error("An item state could not be copied through its stored text");
    }
    return std::make_unique<T>(std::move(*copy));
}

}  // namespace

DateTime LocalNow() {
    return GameTime().GetClock().Now();
}

void BasePlayerProgressionState::Describe(Fields<BasePlayerProgressionState>& fields) {
    fields.Add("Id", &BasePlayerProgressionState::Id);
    fields.Add("_xp", &BasePlayerProgressionState::_xp);
}

std::optional<int> BasePlayerProgressionState::GetXpForNextLevel() const {
    return RecordCatalogue::Current().CardsForNextLevel(Kind(), Id, _xp.Level);
}

bool BasePlayerProgressionState::IsReadyToLevel() const {
    if (!IsUnlocked()) {
        return false;
    }
    const std::optional<int> need = GetXpForNextLevel();
    // An item without a known cost is never ready. With a cost of 10, exactly 10 cards are enough.
    return need && _xp.Xp >= *need;
}

void PlayerWeaponState::Describe(Fields<PlayerWeaponState>& fields) {
    fields.Inherit<BasePlayerProgressionState>();
}

std::unique_ptr<BasePlayerProgressionState> PlayerWeaponState::Clone() const {
    return CloneThroughText(*this);
}

void PlayerSurvivorState::Describe(Fields<PlayerSurvivorState>& fields) {
    fields.Add("Energy", &PlayerSurvivorState::Energy);
    fields.Add("LastEnergyTickTime", &PlayerSurvivorState::LastEnergyTickTime);
    fields.Inherit<BasePlayerProgressionState>();
}

PlayerSurvivorState PlayerSurvivorState::CreateNew(const Guid& id) {
    PlayerSurvivorState state(id, 0);
    state.LastEnergyTickTime = LocalNow();
    state.Energy = MaxEnergy;
    return state;
}

std::unique_ptr<BasePlayerProgressionState> PlayerSurvivorState::Clone() const {
    return CloneThroughText(*this);
}

void PlayerSurvivorState::AddEnergy(int energy) {
    const int old = Energy;
    // Holds the charge within 0 and 1, so spending at 0 or gaining at 1 changes nothing.
    Energy = std::clamp(SaturatingAdd(old, energy), 0, MaxEnergy);
    // Tests the charge from before the change: going from 1 to 0 starts the clock, while a gain
    // from 0 leaves it as it was.
    if (old == MaxEnergy) {
        LastEnergyTickTime = LocalNow();
    }
}

void PlayerSurvivorState::RemoveEnergyForMissionUse() {
    AddEnergy(-1);
    // Stamped here as well because AddEnergy(-1) leaves the clock alone when the charge was
    // already 0.
    LastEnergyTickTime = LocalNow();
}

}  // namespace rotfang
