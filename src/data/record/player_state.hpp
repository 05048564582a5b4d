#pragma once

#include "data/quests/player_quests_state.hpp"
#include "data/rarity/rarity_selector_data.hpp"
#include "data/record/economy_types.hpp"
#include "data/record/meta_perks_state.hpp"
#include "data/record/progression_state.hpp"
#include "data/record/settings_state.hpp"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace rotfang {

/// Cards of one item gained from a chest.
struct GainedCards {
    ItemKind kind = ItemKind::Weapon;
    Guid id;
    int count = 0;
};

/// What an opened chest pays into the record.
struct ChestContents {
    int gems = 0;
    int coins = 0;
    std::vector<GainedCards> cards;
};

/// The one record of everything the player owns and has reached: currencies, chests, items and their
/// levels, world and boss progress, the clocks of energy and the daily bonus, daily quests, meta perks,
/// the rarity selectors' miss counters, settings, and the flags that steer start-up and the menus. It is
/// stored as JSON under one key; its member names and value forms are what every save relies on.
class PlayerState {
public:
    static constexpr int StartingGems = 100;
    static constexpr int MaxEnergy = 30;
    static constexpr int BossesPerWorld = 3;
    static constexpr int DaysOfDailyBonus = 7;

    static void Describe(Fields<PlayerState>& fields);

    /// A new player's record, from the catalogue.
    static std::shared_ptr<PlayerState> CreateDefaultState();

    /// A record with only the mission-chest list, as a stored text is read into.
    PlayerState() = default;
    PlayerState(PlayerState&&) noexcept = default;
    PlayerState& operator=(PlayerState&&) noexcept = default;

    void InitAsDefaultState();
    /// Brings a record read from text back within what the game relies on; run by the reader.
    void OnDeserialized();

    int CurrentBoss() const { return _currentBoss; }
    const DateTime& NextDailyBonusClaimTime() const { return _nextDailyBonusClaimTime; }
    int NextBonusClaim() const { return _nextBonusClaim; }
    XpData& Xp();
    int Gems() const { return _gems; }
    SettingsState& Settings();
    PlayerQuestsState& Quests();
    const std::vector<RarityType>& GainedMissionChests() const { return _gainedMissionChests; }
    int GamesAveragedForCompletionRatio() const;
    float AverageCompletionRatioOverPastGames();

    int Coins() const { return _coins; }
    void SetCoins(int value);
    int Energy() const { return _energy; }
    void SetEnergy(int value);
    int PerkPoints() const { return _perkPoints; }
    void SetPerkPoints(int value);
    PlayerMetaPerksState& MetaPerks();

    bool TryMarkDailyBonusClaimed();
    void AddGems(int amount, const std::string& reason);
    void RemoveGems(int amount, const std::string& reason);

    void AddChest(RarityType type, int amount);
    bool TryOpenChest(RarityType type);
    int GetChestAmount(RarityType type);
    void LogMissionGainedChest(RarityType type);
    void ClearMissionGainedChests();
    void LogMissionCompletionRatio(float completionRatio, int maxAmountOfGamesToAverageCompletionRatio);

    /// The current boss was beaten.
    void ProgressBossCounter();
    /// Player levels gained; each is a perk point.
    int AddXp(int amount);

    PlayerWeaponState& GetWeaponState(const Guid& id);
    PlayerSurvivorState& GetSurvivorState(const Guid& id);
    BasePlayerProgressionState& GetProgressableItemState(ItemKind kind, const Guid& id);
    /// The counters of a rarity selector, added bound and at 0 on its first roll.
    RaritySelectorData& GetRaritySelectorDataBySelectorId(const Guid& id);
    void ProcessChestOpening(const ChestContents& chest);
    int CalculateUnlockedWeaponAmount() const;
    int GetReadySurvivorCount() const;

    /// A developer's record: rich in currencies, 100 more chests of each rarity, every item at level 10, at
    /// the last boss of world 4. Raises no currency events and does not save.
    void Cheats();
    static constexpr int CheatChests = 100;

    bool ValidateStateIntegrity() const;
    void Dispose();

    bool SaveWasCorrupted = false;
    bool IsNewPlayer = false;
    int CurrentWorld = 0;
    bool DidPassTutorial = false;
    bool DidPassWorld = false;
    bool DidGetLastWorldBonus = false;
    std::optional<std::string> UnlockedWeaponId;
    DateTime LastEnergyTickTime;
    int LastKilledBoss = 0;
    int CurrentBossAttemptAmount = 0;
    int SaveVersion = 0;

    /// The world just finished.
    Event<int> PassedWorld;
    Event<> PerkPointsChanged;
    Event<> ReceivedChest;
    /// Previous and new coins.
    Event<int, int> CurrencyChanged;
    /// Previous and new gems, and why.
    Event<int, int, const std::string&> GemsChanged;
    Event<int, int> EnergyChanged;
    /// World, boss and the attempts it took.
    Event<int, int, int> BossCleared;

private:
    int _currentBoss = 0;
    int _coins = 0;
    int _gems = 0;
    int _energy = 0;
    int _perkPoints = 0;
    DateTime _nextDailyBonusClaimTime;
    int _nextBonusClaim = 0;
    std::optional<std::vector<float>> _lastPlayedMissionsCompletionRatio;
    std::map<RarityType, int> _chests;
    std::map<std::string, PlayerSurvivorState> _survivors;
    std::map<std::string, PlayerWeaponState> _weapons;
    std::optional<PlayerQuestsState> _quests;
    std::optional<XpData> _xp;
    std::optional<PlayerMetaPerksState> _metaPerkState;
    std::vector<RaritySelectorData> _raritySelectorsData;
    std::shared_ptr<SettingsState> _settings;
    std::vector<RarityType> _gainedMissionChests;
};

}  // namespace rotfang
