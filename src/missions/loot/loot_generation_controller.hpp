#pragma once

#include "data/economy/loot_data.hpp"
#include "data/rarity/rarity_selector.hpp"
#include "engine/content/asset_ref.hpp"
#include "engine/core/event.hpp"
#include "toolkit/core/mono_singleton.hpp"

#include <map>
#include <vector>

namespace rotfang {

class LootContainer;
class Template;

/// One line of the zombies' drop table: an item template, or nothing, and its weight.
struct LootDropChance {
    static void Describe(Fields<LootDropChance>& fields);

    AssetRef<Template> item;
    int weight = 1;
};

/// The mission's loot ledger, the drops of dying zombies and the rules of its chests. Pickups book what they give as
/// they are taken; nothing reaches the player's record until the mission ends, won, lost or aborted, when the whole
/// ledger is paid at once and saved.
class LootGenerationController : public MonoSingleton<LootGenerationController> {
public:
    static void Describe(Fields<LootGenerationController>& fields);

    /// A dead zombie's drop, drawn from the table by weight, jumping out within the radius; none when the
    /// draw gives nothing.
    LootContainer* SpawnZombieDeathLoot(Vec3 position, float randomSpawnRadius);
    /// A cleared star room's chest, of the room's own tier.
    LootContainer& SpawnChestLoot(int difficulty, Vec3 position);
    /// A boss's chest: the first-kill odds for the player's next unbeaten boss, else a chest of its tier.
    LootContainer& SpawnBossChestLoot(int bossNumber, Vec3 position);

    /// Adds to the ledger; an amount of 0 or less is ignored. Coins are also told to `CollectedCoins`.
    void GainedLoot(LootType type, const LootData::SubTypeValue& subType, int amount);
    /// The ledger's entry, made empty on first ask.
    LootData& GetLootData(LootType type, const LootData::SubTypeValue& subType);
    /// Every entry, resources first, then cards, then chests.
    std::vector<const LootData*> GetLootEnumerable() const;
    /// Pays every entry into the record and saves it, with the cloud copy.
    void GivePlayerLoot();

    /// The rarity of a star room's chest of a tier from 1 to 3: the further back the world is from the
    /// player's own, the smaller the odds of a rare one.
    RarityType RollChestRarity(int difficulty, int missionWorld, const PickContext& context) const;
    /// The rarity of a boss's chest: from the first-kill odds when the boss is the player's next unbeaten
    /// one, else an ordinary chest of the tier numbered as the boss.
    RarityType RollBossChestRarity(int bossNumber, int missionWorld, const PickContext& context) const;
    /// The share taken off the chest odds when replaying a world `worldsBack` behind the player's own.
    float ChestRarityDamper(int worldsBack) const;

    Event<int> CollectedCoins;

protected:
    void InternalInit() override;
    void InternalOnDestroy() override;

private:
    LootContainer& DropContainer(Template& item, Vec3 start, Vec3 destination);
    LootContainer& DropChest(RarityType rarity, Vec3 position);

    AssetRef<Template> _zombieDeathLootContainerTemplate;
    std::vector<LootDropChance> _zombieDeathItemChances;
    std::map<RarityType, AssetRef<Template>> _chestsLootTemplates;
    std::vector<AssetRef<RaritySelector>> _chestRaritySelectorsByDifficulty;
    std::vector<AssetRef<RaritySelector>> _chestRaritySelectorsByBossFirstKilledNumber;
    float _chestRarityDamperByWorldDelta = 0.25f;
    std::vector<LootData> _loot;
    ListenerId _ledgerListener = 0;
    ListenerId _deathLootListener = 0;
};

}  // namespace rotfang
