#pragma once

#include "data/catalogues/rarity_type.hpp"
#include "data/catalogues/stat_type.hpp"
#include "engine/content/asset_ref.hpp"
#include "toolkit/pools/object_pool.hpp"

namespace rotfang {

class AudioClip;

/// A small pooled thing that a loot container carries and hands to the player when collected.
class Item : public PoolableBehaviour<Item> {
public:
    static void Describe(Fields<Item>& fields);

    void ResetObject() override {}
    /// Rings where the item was taken, when it has a sound.
    void PlayCollectSound();

private:
    AssetRef<AudioClip> _collectSound;
};

/// An item that knows how to credit itself when the player takes it.
class ConsumableItem : public Item {
public:
    static void Describe(Fields<ConsumableItem>& fields) { fields.Inherit<Item>(); }

    virtual void Consume() = 0;
};

/// Coins, worth more the further the player has come.
class CoinsItem : public ConsumableItem {
public:
    static constexpr float WorldProgressCoinModifier = 0.1f;

    static void Describe(Fields<CoinsItem>& fields);

    void Consume() override;
    /// The coins credited at a loot modifier and a total world progress.
    int CoinAmount(float lootModifier, int worldProgress) const;

private:
    int _coinAmount = 1;
};

class GemItem : public ConsumableItem {
public:
    static void Describe(Fields<GemItem>& fields);

    void Consume() override;
    void SetAmount(int amount) { _amount = amount; }

private:
    int _amount = 0;
};

class ChestLootItem : public ConsumableItem {
public:
    static void Describe(Fields<ChestLootItem>& fields);

    void Consume() override;

private:
    RarityType _type = RarityType::Common;
};

/// Heals a share of the maximum life. Touched while the player is hurt, it is collected at once.
class HealthPack : public ConsumableItem {
public:
    static void Describe(Fields<HealthPack>& fields);

    void Consume() override;
    void OnTriggerEnter(Collider& other) override;

private:
    float _healAmount = 0.5f;  ///< Share of the maximum life.
};

/// Raises one of the player's stats; the player applies it.
class StatUpgradeItem : public Item {
public:
    static void Describe(Fields<StatUpgradeItem>& fields);

    StatType UpgradedStat() const { return _upgradedStat; }
    float Amount() const { return _amount; }

private:
    StatType _upgradedStat = StatType::MovementSpeed;
    float _amount = 0;
};

}  // namespace rotfang
