/*
 * Holds a player's progress: it creates a new record, mends one that was read and applies the
 * changes of play. A record begins with CreateDefaultState or by reading, and after reading
 * OnDeserialized has to bring the values into range before other methods rely on them. Parts that
 * can be absent are created on first use by accessors such as Xp, Quests and MetaPerks. The
 * currency setters and gem methods store the new value before they raise their event, so a
 * listener that reads the record sees the change. Starting items and XP requirements come from the
 * current RecordCatalogue.
 */
#include "data/record/player_state.hpp"

#include "data/record/shared_record_field.hpp"
#include "engine/core/log.hpp"
#include "toolkit/core/safe_invoke.hpp"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace rotfang {

namespace {

/// Keeps the entries of an item map whose key is an id, under the id's own text, with that id.
template <typename State>
void RepairItemKeys(std::map<std::string, State>& items) {
    // Built as a new map because an entry's key may change to the id's own text. If two keys parse
    // to the same id, the first in key order stays.
    std::map<std::string, State> repaired;
    for (auto& [key, state] : items) {
        const std::optional<Guid> id = Guid::Parse(key);
        if (!id) {
            continue;
        }
        // The key decides the id, whatever the entry itself had stored.
        state.Id = *id;
        state.Xp().Level = std::max(state.Xp().Level, 0);
        state.Xp().Xp = std::max(state.Xp().Xp, 0);
        repaired.try_emplace(id->ToString(), std::move(state));
    }
    items = std::move(repaired);
}

}  // namespace

void PlayerState::Describe(Fields<PlayerState>& fields) {
    fields.Add("SaveWasCorrupted", &PlayerState::SaveWasCorrupted);
    fields.Add("IsNewPlayer", &PlayerState::IsNewPlayer);
    fields.Add("CurrentWorld", &PlayerState::CurrentWorld);
    fields.Add("DidPassTutorial", &PlayerState::DidPassTutorial);
    fields.Add("DidPassWorld", &PlayerState::DidPassWorld);
    fields.Add("DidGetLastWorldBonus", &PlayerState::DidGetLastWorldBonus);
    fields.Add("UnlockedWeaponId", &PlayerState::UnlockedWeaponId);
    fields.Add("LastEnergyTickTime", &PlayerState::LastEnergyTickTime);
    fields.Add("LastKilledBoss", &PlayerState::LastKilledBoss);
    fields.Add("CurrentBossAttemptAmount", &PlayerState::CurrentBossAttemptAmount);
    fields.Add("SaveVersion", &PlayerState::SaveVersion);
    fields.Add("_currentBoss", &PlayerState::_currentBoss);
    fields.Add("_coins", &PlayerState::_coins);
    fields.Add("_gems", &PlayerState::_gems);
    fields.Add("_energy", &PlayerState::_energy);
    fields.Add("_perkPoints", &PlayerState::_perkPoints);
    fields.Add("_nextDailyBonusClaimTime", &PlayerState::_nextDailyBonusClaimTime);
    fields.Add("_nextBonusClaim", &PlayerState::_nextBonusClaim);
    fields.Add("_lastPlayedMissionsCompletionRatio", &PlayerState::_lastPlayedMissionsCompletionRatio);
    fields.Add("_chests", &PlayerState::_chests);
    fields.Add("_survivors", &PlayerState::_survivors);
    fields.Add("_weapons", &PlayerState::_weapons);
    fields.Add("_quests", &PlayerState::_quests);
    fields.Add("_xp", &PlayerState::_xp);
    fields.Add("_metaPerkState", &PlayerState::_metaPerkState);
    fields.Add("_raritySelectorsData", &PlayerState::_raritySelectorsData);
    fields.Custom(
        std::make_unique<SharedRecordField<PlayerState, SettingsState>>("_settings", &PlayerState::_settings));
    fields.Add("_gainedMissionChests", &PlayerState::_gainedMissionChests);
}

std::shared_ptr<PlayerState> PlayerState::CreateDefaultState() {
    Log::Info("Creating new player state");
    auto state = std::make_shared<PlayerState>();
    state->InitAsDefaultState();
    return state;
}

// Leaves coins, perk points and meta perks as they are, so calling it on a used record does not
// clear those.
void PlayerState::InitAsDefaultState() {
    _currentBoss = 1;
    CurrentWorld = 1;

    const DateTime now = LocalNow();
    // A claim is refused only before this time, so a new player can take the first daily bonus
    // right away.
    _nextDailyBonusClaimTime = now;
    LastEnergyTickTime = now;

    SetEnergy(MaxEnergy);
    IsNewPlayer = true;

    _weapons.clear();
    _survivors.clear();
    _quests = PlayerQuestsState::CreateNew();
    _gems = StartingGems;
    _xp.emplace(1);
    _raritySelectorsData.clear();
    _chests.clear();
    _settings = std::make_shared<SettingsState>();

    const RecordCatalogue& catalogue = RecordCatalogue::Current();
    for (const StartingWeapon& weapon : catalogue.Weapons()) {
        // Locked weapons get an entry too, with the same 0 that GetWeaponState gives to a weapon
        // it has to add.
        _weapons.try_emplace(weapon.id.ToString(), weapon.id, weapon.unlockedAtStart ? 1 : 0);
    }
    for (const Guid& survivor : catalogue.Survivors()) {
        _survivors.try_emplace(survivor.ToString(), PlayerSurvivorState::CreateNew(survivor));
    }
}

void PlayerState::OnDeserialized() {
    const RecordCatalogue& catalogue = RecordCatalogue::Current();
    _currentBoss = std::clamp(_currentBoss, 1, BossesPerWorld);
    // One world past the catalogue's count is allowed, because ProgressBossCounter moves on after
    // the last world too: with 3 worlds, 4 is kept and 9 becomes 4. The inner maximum keeps the
    // upper bound from falling below 1, which std::clamp requires.
    CurrentWorld = std::clamp(CurrentWorld, 1, SaturatingAdd(std::max(catalogue.WorldCount(), 0), 1));

    // Coins and energy are corrected through their setters and so raise an event, but only when
    // they were negative. Gems and perk points are corrected silently.
    if (_coins < 0) {
        SetCoins(0);
    }
    _gems = std::max(_gems, 0);
    if (_energy < 0) {
        SetEnergy(0);
    }
    _perkPoints = std::max(_perkPoints, 0);

    const DateTime now = LocalNow();
    // A time already past moves up to now and the bonus stays claimable. A time still ahead is
    // kept, so loading does not shorten the wait.
    if (_nextDailyBonusClaimTime < now) {
        _nextDailyBonusClaimTime = now;
    }
    if (_nextBonusClaim < 0 || _nextBonusClaim >= DaysOfDailyBonus) {
        _nextBonusClaim = 0;
    }

    // A record without settings takes over the legacy ones, except for the sensitivity, which is
    // set to 0.5 in any case.
    if (!_settings) {
        _settings = LegacyGameSettings::GetState();
        _settings->SetSensitivity(0.5f);
    }

    // What a text may lack, or hold as null, gets the value of a new record; the rest is kept.
    if (_lastPlayedMissionsCompletionRatio) {
        // A single NaN or infinite ratio would spoil the whole average.
        std::erase_if(*_lastPlayedMissionsCompletionRatio, [](float ratio) { return !std::isfinite(ratio); });
    }
    std::erase_if(_gainedMissionChests, [](RarityType type) { return EnumName(type).empty(); });
    for (auto& [type, amount] : _chests) {
        amount = std::max(amount, 0);
    }

    RepairItemKeys(_weapons);
    RepairItemKeys(_survivors);
    // Checked after the key repair, since that may have emptied the map. A map that still has
    // entries is not topped up from the catalogue; GetWeaponState adds an absent weapon when it is
    // asked for.
    if (_weapons.empty()) {
        for (const StartingWeapon& weapon : catalogue.Weapons()) {
            _weapons.try_emplace(weapon.id.ToString(), weapon.id, weapon.unlockedAtStart ? 1 : 0);
        }
    }
    for (auto& [key, survivor] : _survivors) {
        survivor.Energy = std::clamp(survivor.Energy, 0, PlayerSurvivorState::MaxEnergy);
    }
    if (_survivors.empty()) {
        for (const Guid& survivor : catalogue.Survivors()) {
            _survivors.try_emplace(survivor.ToString(), PlayerSurvivorState::CreateNew(survivor));
        }
    }

    if (!_quests) {
        _quests = PlayerQuestsState::CreateNew();
    }
    _quests->Repair();
    _quests->EnsureValidity();

    if (!_xp) {
        _xp.emplace(1);
    }
    // The player's level starts at 1, whereas RepairItemKeys lets weapons and survivors stay at 0.
    _xp->Level = std::max(_xp->Level, 1);
    _xp->Xp = std::max(_xp->Xp, 0);

    if (_metaPerkState) {
        _metaPerkState->Repair();
    }
    std::erase_if(_raritySelectorsData, [](RaritySelectorData& data) { return !data.Repair(); });
}

XpData& PlayerState::Xp() {
    if (!_xp) {
        _xp.emplace(1);
    }
    return *_xp;
}

// Absent settings become plain new ones here, not the legacy ones that OnDeserialized takes over.
SettingsState& PlayerState::Settings() {
    if (!_settings) {
        _settings = std::make_shared<SettingsState>();
    }
    return *_settings;
}

PlayerQuestsState& PlayerState::Quests() {
    if (!_quests) {
        _quests = PlayerQuestsState::CreateNew();
    }
    return *_quests;
}

int PlayerState::GamesAveragedForCompletionRatio() const {
    return _lastPlayedMissionsCompletionRatio ? static_cast<int>(_lastPlayedMissionsCompletionRatio->size()) : 0;
}

float PlayerState::AverageCompletionRatioOverPastGames() {
    if (!_lastPlayedMissionsCompletionRatio) {
        _lastPlayedMissionsCompletionRatio.emplace();
    }
    const std::vector<float>& ratios = *_lastPlayedMissionsCompletionRatio;
    if (ratios.empty()) {
        // Stands for no logged games, so callers must test for it before using the result as a
        // ratio.
        return -1;
    }
    return std::accumulate(ratios.begin(), ratios.end(), 0.0f) / static_cast<float>(ratios.size());
}

// Stores the value as given, without a lower limit, and raises the event even when nothing
// changed. Callers keep the value in range.
void PlayerState::SetCoins(int value) {
    const int previous = _coins;
    _coins = value;
    SafeInvoke(CurrencyChanged, previous, value);
}

void PlayerState::SetEnergy(int value) {
    const int previous = _energy;
    _energy = value;
    SafeInvoke(EnergyChanged, previous, value);
}

void PlayerState::SetPerkPoints(int value) {
    _perkPoints = value;
    SafeInvoke(PerkPointsChanged);
}

PlayerMetaPerksState& PlayerState::MetaPerks() {
    if (!_metaPerkState) {
        _metaPerkState.emplace();
    }
    return *_metaPerkState;
}

bool PlayerState::TryMarkDailyBonusClaimed() {
    const DateTime now = LocalNow();
    if (now < _nextDailyBonusClaimTime) {
        return false;
    }
    // The wait runs from the moment of the claim: one made at 18:00 opens the next at 18:00 a day
    // later.
    _nextDailyBonusClaimTime = now.AddDays(1);
    _nextBonusClaim += 1;
    // Keeps the index within 0 to DaysOfDailyBonus - 1, starting over after the last bonus. Once
    // the call returns true, the index already points at the following bonus.
    if (_nextBonusClaim >= DaysOfDailyBonus) {
        _nextBonusClaim = 0;
    }
    return true;
}

void PlayerState::AddGems(int amount, const std::string& reason) {
    // Zero and negative amounts change nothing and raise no event, so this cannot be used to take
    // gems away.
    if (amount <= 0) {
        return;
    }
    const int previous = _gems;
    _gems = SaturatingAdd(_gems, amount);
    SafeInvoke(GemsChanged, previous, _gems, reason);
}

void PlayerState::RemoveGems(int amount, const std::string& reason) {
    if (amount <= 0) {
        return;
    }
    const int previous = _gems;
    // The amount is positive here, so negating it cannot overflow. Removing 50 from 30 leaves 0
    // without reporting the shortfall, so a caller that needs the full price must compare first.
    _gems = std::max(0, SaturatingAdd(_gems, -amount));
    SafeInvoke(GemsChanged, previous, _gems, reason);
}

void PlayerState::AddChest(RarityType type, int amount) {
    if (amount <= 0) {
        return;
    }
    _chests[type] = SaturatingAdd(GetChestAmount(type), amount);
    SafeInvoke(ReceivedChest);
}

// Only takes the chest off the count; what it contained is credited by ProcessChestOpening.
bool PlayerState::TryOpenChest(RarityType type) {
    const int amount = GetChestAmount(type);
    if (amount <= 0) {
        return false;
    }
    _chests[type] = amount - 1;
    return true;
}

int PlayerState::GetChestAmount(RarityType type) {
    const auto found = _chests.find(type);
    return found == _chests.end() ? 0 : found->second;
}

void PlayerState::LogMissionGainedChest(RarityType type) {
    _gainedMissionChests.push_back(type);
}

void PlayerState::ClearMissionGainedChests() {
    _gainedMissionChests.clear();
}

void PlayerState::LogMissionCompletionRatio(float completionRatio, int maxAmountOfGamesToAverageCompletionRatio) {
    if (!_lastPlayedMissionsCompletionRatio) {
        _lastPlayedMissionsCompletionRatio.emplace();
    }
    std::vector<float>& ratios = *_lastPlayedMissionsCompletionRatio;
    // The newest ratio goes to the front so that the resize below cuts off the oldest. With a
    // limit of 3, logging 1.0 onto 0.4, 0.6, 0.8 leaves 1.0, 0.4, 0.6. A limit of 0 or less
    // empties the list.
    ratios.insert(ratios.begin(), completionRatio);
    const auto kept = static_cast<size_t>(std::max(maxAmountOfGamesToAverageCompletionRatio, 0));
    if (ratios.size() > kept) {
        ratios.resize(kept);
    }
}

void PlayerState::ProgressBossCounter() {
    LastKilledBoss = _currentBoss;
    // Raised before the attempts are reset and the boss moves on, so listeners get the attempts
    // this boss took.
    SafeInvoke(BossCleared, CurrentWorld, LastKilledBoss, CurrentBossAttemptAmount);
    CurrentBossAttemptAmount = 0;

    if (_currentBoss < BossesPerWorld) {
        _currentBoss += 1;
        return;
    }
    // Listeners receive the world just finished, and the record still shows it while they run.
    // Clearing the last boss of world 2 raises this with 2 and then leaves the record at boss 1 of
    // world 3.
    SafeInvoke(PassedWorld, CurrentWorld);
    _currentBoss = 1;
    DidPassWorld = true;
    CurrentWorld = SaturatingAdd(CurrentWorld, 1);
}

int PlayerState::AddXp(int amount) {
    const RecordCatalogue& catalogue = RecordCatalogue::Current();
    const int levels =
        Xp().AddXpAndAutoLevel(amount, [&catalogue](int level) { return catalogue.PlayerXpRequirement(level); });
    // Each level gained pays one perk point: 2 levels turn 4 points into 6. The event is raised
    // even when no level was gained.
    SetPerkPoints(SaturatingAdd(_perkPoints, levels));
    return levels;
}

PlayerWeaponState& PlayerState::GetWeaponState(const Guid& id) {
    // Asking for an unknown weapon adds it to the record. Entries of a std::map do not move, so
    // the reference stays good while others are added.
    return _weapons.try_emplace(id.ToString(), id, 0).first->second;
}

PlayerSurvivorState& PlayerState::GetSurvivorState(const Guid& id) {
    const std::string key = id.ToString();
    // Searched first so that a new survivor state is built only when there is none yet.
    if (const auto found = _survivors.find(key); found != _survivors.end()) {
        return found->second;
    }
    return _survivors.emplace(key, PlayerSurvivorState::CreateNew(id)).first->second;
}

BasePlayerProgressionState& PlayerState::GetProgressableItemState(ItemKind kind, const Guid& id) {
    if (kind == ItemKind::Survivor) {
        return GetSurvivorState(id);
    }
    // Any kind other than Survivor is treated as a weapon.
    return GetWeaponState(id);
}

RaritySelectorData& PlayerState::GetRaritySelectorDataBySelectorId(const Guid& id) {
    const std::string key = id.ToString();
    for (RaritySelectorData& data : _raritySelectorsData) {
        // Compared as text, in the form that the constructor of RaritySelectorData stores.
        if (data.BoundSelectorId() == key) {
            return data;
        }
    }
    // A selector asked for the first time starts with every counter at 0. The caller gets a
    // reference, so RaritySelector::PickRarities changes the counts in the record itself.
    return _raritySelectorsData.emplace_back(id);
}

void PlayerState::ProcessChestOpening(const ChestContents& chest) {
    AddGems(chest.gems, "Chest");
    SetCoins(SaturatingAdd(_coins, chest.coins));
    for (const GainedCards& cards : chest.cards) {
        // Fetched before the count is checked, so even an entry with 0 cards gives an unknown item
        // its place in the record. Each card counts as one XP.
        BasePlayerProgressionState& state = GetProgressableItemState(cards.kind, cards.id);
        if (cards.count > 0) {
            state.AddXp(cards.count);
        }
    }
}

int PlayerState::CalculateUnlockedWeaponAmount() const {
    return static_cast<int>(
        std::ranges::count_if(_weapons, [](const auto& entry) { return entry.second.IsUnlocked(); }));
}

int PlayerState::GetReadySurvivorCount() const {
    return static_cast<int>(std::ranges::count_if(
        _survivors, [](const auto& entry) { return entry.second.IsUnlocked() && entry.second.Energy > 0; }));
}

// Tests the same boss range that OnDeserialized clamps to, and nothing else of the record.
bool PlayerState::ValidateStateIntegrity() const {
    return _currentBoss >= 1 && _currentBoss <= BossesPerWorld;
}

void PlayerState::Dispose() {
    CurrencyChanged.Clear();
}

// Writes the fields directly instead of through the setters, so no event is raised for the new
// amounts.
void PlayerState::Cheats() {
    _coins = 1000000;
    _gems = 100000;
    _energy = 5000;
    // Added to what is there: a developer's own chests are kept.
    for (RarityType rarity : AllRarities) {
        _chests[rarity] = SaturatingAdd(_chests[rarity], CheatChests);
    }
    const RecordCatalogue& catalogue = RecordCatalogue::Current();
    // Cleared first because try_emplace would leave a weapon already present at its old value.
    // Earlier weapon and survivor progress is lost.
    _weapons.clear();
    for (const StartingWeapon& weapon : catalogue.Weapons()) {
        _weapons.try_emplace(weapon.id.ToString(), weapon.id, 10);
    }
    _survivors.clear();
    for (const Guid& survivor : catalogue.Survivors()) {
        PlayerSurvivorState state = PlayerSurvivorState::CreateNew(survivor);
        state.Xp().Level = 10;
        _survivors.try_emplace(survivor.ToString(), std::move(state));
    }
    _currentBoss = 3;
    CurrentWorld = 4;
}

}  // namespace rotfang
