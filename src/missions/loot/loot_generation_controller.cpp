#include "missions/loot/loot_generation_controller.hpp"

#include "combat/pickups/loot_ledger.hpp"
#include "data/record/player_state.hpp"
#include "data/record/player_state_controller.hpp"
#include "toolkit/core/safe_invoke.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace rotfang {

namespace {

constexpr float MaxChestDamper = 0.99f;

/// The sub-type a pickup books under: a resource for resources, a rarity for chests.
LootData::SubTypeValue BookedSubType(LootType type, int subType) {
    if (type == LootType::Chest) {
        return static_cast<RarityType>(subType);
    }
    if (type == LootType::Resource) {
        return static_cast<ResourceType>(subType);
    }
    throw std::invalid_argument(fmt::format("Cards are booked by item id, not by number {}", subType));
}

}  // namespace

void LootGenerationController::Describe(Fields<LootGenerationController>& fields) {
    fields.Inherit<MonoSingleton<LootGenerationController>>();
    fields.Add("chestRaritySelectorsByDifficulty", &LootGenerationController::_chestRaritySelectorsByDifficulty);
    fields.Add("chestRaritySelectorsByBossFirstKilledNumber",
               &LootGenerationController::_chestRaritySelectorsByBossFirstKilledNumber);
    fields.Add("chestRarityDamperByWorldDelta", &LootGenerationController::_chestRarityDamperByWorldDelta);
}

void LootGenerationController::InternalInit() {
    _ledgerListener = LootLedger::LootGained().Add(this, [this](LootType type, int subType, int amount) {
        GainedLoot(type, BookedSubType(type, subType), amount);
    });
}

void LootGenerationController::InternalOnDestroy() {
    if (_ledgerListener != 0) {
        LootLedger::LootGained().Remove(_ledgerListener);
    }
    CollectedCoins.Clear();
}

LootData& LootGenerationController::GetLootData(LootType type, const LootData::SubTypeValue& subType) {
    const auto found = std::ranges::find_if(
        _loot, [&](const LootData& entry) { return entry.Type() == type && entry.SubType() == subType; });
    if (found != _loot.end()) {
        return *found;
    }
    return _loot.emplace_back(type, subType, 0);
}

void LootGenerationController::GainedLoot(LootType type, const LootData::SubTypeValue& subType, int amount) {
    if (amount <= 0) {
        return;
    }
    GetLootData(type, subType).Amount += amount;
    if (type == LootType::Resource && subType == LootData::SubTypeValue(ResourceType::Coins)) {
        SafeInvoke(CollectedCoins, amount);
    }
}

std::vector<const LootData*> LootGenerationController::GetLootEnumerable() const {
    std::vector<const LootData*> entries;
    for (LootType type : {LootType::Resource, LootType::Card, LootType::Chest}) {
        for (const LootData& entry : _loot) {
            if (entry.Type() == type) {
                entries.push_back(&entry);
            }
        }
    }
    return entries;
}

void LootGenerationController::GivePlayerLoot() {
    for (LootData& entry : _loot) {
        entry.GiveToPlayer();
    }
    PlayerStateController::Save(false);
}

float LootGenerationController::ChestRarityDamper(int worldsBack) const {
    return std::clamp(_chestRarityDamperByWorldDelta * static_cast<float>(worldsBack), 0.0f, MaxChestDamper);
}

RarityType LootGenerationController::RollChestRarity(int difficulty, int missionWorld,
                                                     const PickContext& context) const {
    if (difficulty < 1 || difficulty > static_cast<int>(_chestRaritySelectorsByDifficulty.size())) {
        throw std::out_of_range(fmt::format("No chest odds for tier {}", difficulty));
    }
    const float damper = ChestRarityDamper(PlayerStateController::GetState().CurrentWorld - missionWorld);
    return _chestRaritySelectorsByDifficulty[difficulty - 1]->PickRarities(1, false, 1 - damper, context).front();
}

}  // namespace rotfang

namespace rotfang {

RarityType LootGenerationController::RollBossChestRarity(int bossNumber, int missionWorld,
                                                         const PickContext& context) const {
    const PlayerState& record = PlayerStateController::GetState();
    if (bossNumber != record.CurrentBoss() || record.CurrentWorld != missionWorld) {
        return RollChestRarity(bossNumber, missionWorld, context);
    }
    if (bossNumber < 1 || bossNumber > static_cast<int>(_chestRaritySelectorsByBossFirstKilledNumber.size())) {
        throw std::out_of_range(fmt::format("No first-kill chest odds for boss {}", bossNumber));
    }
    return _chestRaritySelectorsByBossFirstKilledNumber[bossNumber - 1]->PickRarities(1, false, 1, context).front();
}

}  // namespace rotfang
