/*
 * Draws and drops a mission's loot and keeps the ledger of what was gained. Two subscriptions made
 * in InternalInit feed it: pickups reported by LootLedger end in GainedLoot, and zombie deaths end
 * in SpawnZombieDeathLoot. Drops and chests share DropContainer, which takes a pooled container,
 * binds the item and starts its jump. Chest rarities are rolled from selectors chosen by tier or
 * by boss, weakened for worlds behind the player's own. GivePlayerLoot pays the ledger into the
 * player's record and saves it.
 */
#include "missions/loot/loot_generation_controller.hpp"

#include "combat/pickups/loot_ledger.hpp"
#include "data/economy/game_catalogue.hpp"
#include "data/record/player_state.hpp"
#include "data/record/player_state_controller.hpp"
#include "enemies/units/enemy.hpp"
#include "engine/core/random.hpp"
#include "engine/scene/application.hpp"
#include "missions/loot/loot_container.hpp"
#include "missions/mission_controller.hpp"
#include "missions/rooms/room_instance.hpp"
#include "toolkit/core/safe_invoke.hpp"
#include "toolkit/random/random_points.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace rotfang {

namespace {

// Leaves a factor of at least 0.01 for the rarity pick, however far back the world is.
constexpr float MaxChestDamper = 0.99f;

// Without a running mission the chests count as dropped in world 1.
int MissionWorld() {
    const MissionController* mission = MissionController::Instance();
    return mission != nullptr ? mission->WorldNumber() : 1;
}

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

void LootDropChance::Describe(Fields<LootDropChance>& fields) {
    fields.Add("item", &LootDropChance::item);
    // A weight of at least 1 gives each line a chance, and at the upper bound the int total in
    // SpawnZombieDeathLoot still holds for up to 2147 lines.
    fields.Bounded("weight", &LootDropChance::weight, 1, 1'000'000);
}

void LootGenerationController::Describe(Fields<LootGenerationController>& fields) {
    fields.Inherit<MonoSingleton<LootGenerationController>>();
    fields.Required("zombieDeathLootContainerTemplate", &LootGenerationController::_zombieDeathLootContainerTemplate);
    fields.Add("zombieDeathItemChances", &LootGenerationController::_zombieDeathItemChances);
    fields.Add("chestsLootTemplates", &LootGenerationController::_chestsLootTemplates);
    fields.Add("chestRaritySelectorsByDifficulty", &LootGenerationController::_chestRaritySelectorsByDifficulty);
    fields.Add("chestRaritySelectorsByBossFirstKilledNumber",
               &LootGenerationController::_chestRaritySelectorsByBossFirstKilledNumber);
    fields.Add("chestRarityDamperByWorldDelta", &LootGenerationController::_chestRarityDamperByWorldDelta);
}

LootContainer& LootGenerationController::DropContainer(Template& item, Vec3 start, Vec3 destination) {
    const auto pool = ObjectPool<LootContainer>::GetOrCreatePool(*_zombieDeathLootContainerTemplate);
    LootContainer* container = pool != nullptr ? pool->Get() : nullptr;
    if (container == nullptr) {
        throw std::runtime_error("The loot container pool is gone");
    }
    if (RoomInstance* room = RoomProvider::CurrentRoom()) {
        // Under the current room the drop belongs to that room's objects; with no room the
        // container keeps the parent it has.
        container->GetSceneObject().SetParent(&room->GetSceneObject());
    }
    // The item is mounted before the jump starts, so it flies with the shell from the first step.
    container->Bind(item);
    container->Animate(start, destination);
    return *container;
}

LootContainer* LootGenerationController::SpawnZombieDeathLoot(Vec3 position, float randomSpawnRadius) {
    int total = 0;
    for (const LootDropChance& chance : _zombieDeathItemChances) {
        total += chance.weight;
    }
    // An empty table drops nothing, and the roll below needs a range above zero.
    if (total <= 0) {
        return nullptr;
    }
    Random& random = SharedRandom();
    int roll = random.Range(0, total);
    for (const LootDropChance& chance : _zombieDeathItemChances) {
        // Each weight is taken off the roll until it falls below zero. With weights 3 and 1, a
        // roll of 2 becomes -1 on the first line and picks it; a roll of 3 becomes 0, goes on, and
        // picks the second.
        roll -= chance.weight;
        if (roll >= 0) {
            continue;
        }
        // A line without an item is a drawn blank: its weight counts in the total, but nothing is
        // dropped.
        if (!chance.item) {
            return nullptr;
        }
        const Vec3 r = InsideUnitSphere(random);
        // Height is dropped from the random offset, so the item lands level with the place of
        // death.
        return &DropContainer(*chance.item, position, position + Vec3{r.x, 0, r.z} * randomSpawnRadius);
    }
    return nullptr;
}

// Throws when the rarity has no template, before a container is taken from the pool.
LootContainer& LootGenerationController::DropChest(RarityType rarity, Vec3 position) {
    const auto found = _chestsLootTemplates.find(rarity);
    if (found == _chestsLootTemplates.end() || !found->second) {
        throw std::out_of_range(fmt::format("No chest pickup for rarity {}", EnumName(rarity)));
    }
    const Vec3 r = InsideUnitSphere(SharedRandom());
    return DropContainer(*found->second, position, position + Vec3{r.x, 0, r.z});
}

LootContainer& LootGenerationController::SpawnChestLoot(int difficulty, Vec3 position) {
    PlayerPickRecord record(PlayerStateController::GetState());
    // The rarity is rolled before the drop, so a tier without odds throws while nothing has been
    // spawned yet.
    return DropChest(RollChestRarity(difficulty, MissionWorld(), {record, SharedRandom()}), position);
}

LootContainer& LootGenerationController::SpawnBossChestLoot(int bossNumber, Vec3 position) {
    PlayerPickRecord record(PlayerStateController::GetState());
    return DropChest(RollBossChestRarity(bossNumber, MissionWorld(), {record, SharedRandom()}), position);
}

// The listener ids are kept because both events are reached through static calls and don't go away
// with this controller; InternalOnDestroy hands the ids back.
void LootGenerationController::InternalInit() {
    _ledgerListener = LootLedger::LootGained().Add(this, [this](LootType type, int subType, int amount) {
        GainedLoot(type, BookedSubType(type, subType), amount);
    });
    _deathLootListener = Enemy::ZombieDeathLootRequested().Add(
        this, [this](Vec3 position, float radius) { SpawnZombieDeathLoot(position, radius); });
}

void LootGenerationController::InternalOnDestroy() {
    // An id of 0 means that the subscription was never made.
    if (_ledgerListener != 0) {
        LootLedger::LootGained().Remove(_ledgerListener);
    }
    if (_deathLootListener != 0) {
        Enemy::ZombieDeathLootRequested().Remove(_deathLootListener);
    }
    CollectedCoins.Clear();
}

// A linear search that adds a zero entry on a miss. The reference points into a vector, so a later
// call that adds another entry may invalidate it; use it at once and don't store it.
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
    // Amounts reach the ledger before the event, so a listener that asks for the coin total sees
    // the new one.
    if (type == LootType::Resource && subType == LootData::SubTypeValue(ResourceType::Coins)) {
        SafeInvoke(CollectedCoins, amount);
    }
}

// One pass for each type, so entries of the same type keep the order in which they were first
// asked for. The pointers hold until the ledger gains a new entry.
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

// The caller must see that this runs once for a mission; FinishMission does so with its
// _hasMissionEnded flag.
void LootGenerationController::GivePlayerLoot() {
    for (LootData& entry : _loot) {
        entry.GiveToPlayer();
    }
    PlayerStateController::Save(false);
}

float LootGenerationController::ChestRarityDamper(int worldsBack) const {
    // With the default 0.25, two worlds back gives 0.5, and four would give 1 but is held at 0.99.
    // A mission ahead of the player's world gives a negative product, which becomes 0.
    return std::clamp(_chestRarityDamperByWorldDelta * static_cast<float>(worldsBack), 0.0f, MaxChestDamper);
}

RarityType LootGenerationController::RollChestRarity(int difficulty, int missionWorld,
                                                     const PickContext& context) const {
    if (difficulty < 1 || difficulty > static_cast<int>(_chestRaritySelectorsByDifficulty.size())) {
        throw std::out_of_range(fmt::format("No chest odds for tier {}", difficulty));
    }
    const float damper = ChestRarityDamper(PlayerStateController::GetState().CurrentWorld - missionWorld);
    // Tiers count from 1 and the list from 0. For a player in world 5 replaying world 3, the
    // default damper is 0.5, so the selector gets a factor of 0.5.
    return _chestRaritySelectorsByDifficulty[difficulty - 1]->PickRarities(1, false, 1 - damper, context).front();
}

}  // namespace rotfang

namespace rotfang {

RarityType LootGenerationController::RollBossChestRarity(int bossNumber, int missionWorld,
                                                         const PickContext& context) const {
    const PlayerState& record = PlayerStateController::GetState();
    // The record is compared as it stands at this moment: once it has moved past the boss, the
    // ordinary damped odds apply.
    if (bossNumber != record.CurrentBoss() || record.CurrentWorld != missionWorld) {
        return RollChestRarity(bossNumber, missionWorld, context);
    }
    if (bossNumber < 1 || bossNumber > static_cast<int>(_chestRaritySelectorsByBossFirstKilledNumber.size())) {
        throw std::out_of_range(fmt::format("No first-kill chest odds for boss {}", bossNumber));
    }
    // A first kill is rolled at the full factor of 1, with no damper.
    return _chestRaritySelectorsByBossFirstKilledNumber[bossNumber - 1]->PickRarities(1, false, 1, context).front();
}

}  // namespace rotfang
