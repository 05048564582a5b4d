/*
 * Runs the operations of the player record against the small test catalogue and checks both the
 * resulting state and the events raised. Some tests begin with a new record, others store a short
 * JSON text first to reach a particular state, and one saves and restarts to see what persists.
 * Expected numbers follow from the catalogue's requirements and from the manual clock, which moves
 * only when a test advances it.
 */
#include "tests/data/record/record_fixture.hpp"
#include "toolkit/settings/json_util.hpp"

#include <fmt/format.h>

#include <functional>
#include <limits>

namespace rotfang {
namespace {

using test::FirstWeapon;
using test::OnlySurvivor;
using test::SpeedPerk;

class RecordOperationsTest : public test::RecordTest {
protected:
    /// Counts every event the record raises.
    int Listen(PlayerState& state) {
        // Counting starts afresh for each case. Handlers added by earlier calls do no harm,
        // because the caller only compares the count with zero.
        events = 0;
        state.PassedWorld.Add([this](int) { ++events; });
        state.PerkPointsChanged.Add([this] { ++events; });
        state.ReceivedChest.Add([this] { ++events; });
        state.CurrencyChanged.Add([this](int, int) { ++events; });
        state.GemsChanged.Add([this](int, int, const std::string&) { ++events; });
        state.EnergyChanged.Add([this](int, int) { ++events; });
        state.BossCleared.Add([this](int, int, int) { ++events; });
        return events;
    }

    int events = 0;
};

TEST_F(RecordOperationsTest, ARefusedActionChangesNothingAndRaisesNothing) {
    PlayerState& state = State();
    // The first claim has to succeed here, or the second case below would not be a repeated claim.
    ASSERT_TRUE(state.TryMarkDailyBonusClaimed());
    struct Case {
        std::string name;
        std::function<bool(PlayerState&)> act;
    };
    // The comma in the last three lambdas yields false whatever the call does, so for those cases
    // the comparison of the serialized record and the event count do the real checking.
    const std::vector<Case> cases = {
        {"open a chest there is none of", [](PlayerState& s) { return s.TryOpenChest(RarityType::Epic); }},
        {"claim the daily bonus twice", [](PlayerState& s) { return s.TryMarkDailyBonusClaimed(); }},
        {"add no gems", [](PlayerState& s) { return s.AddGems(0, "Quest"), false; }},
        {"take negative gems", [](PlayerState& s) { return s.RemoveGems(-5, "Revive"), false; }},
        {"add no chests", [](PlayerState& s) { return s.AddChest(RarityType::Rare, -1), false; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Comparing the whole serialized record catches a change in any stored member, not just
        // the one the action is about.
        const std::optional<std::string> before = JsonUtil::Serialize(state);
        Listen(state);

        EXPECT_FALSE(c.act(state));

        EXPECT_EQ(JsonUtil::Serialize(state), before);
        EXPECT_EQ(events, 0);
    }
}

TEST_F(RecordOperationsTest, AcceptedActionsAreStillThereAfterARestart) {
    PlayerState& state = State();
    state.AddChest(RarityType::Epic, 2);
    EXPECT_TRUE(state.TryOpenChest(RarityType::Epic));
    state.RemoveGems(30, "HealSurvivor");
    state.MetaPerks().IncrementPerk(SpeedPerk);
    state.GetRaritySelectorDataBySelectorId(test::WeaponSelector).Set(RarityType::Legendary, 12);
    state.GetSurvivorState(OnlySurvivor).RemoveEnergyForMissionUse();
    state.LogMissionGainedChest(RarityType::Rare);
    state.ProgressBossCounter();
    // Restart() drops unflushed changes, so the record has to be saved before it.
    PlayerStateController::Save(false);

    Restart();
    // The record is fetched again because the earlier reference belongs to the application that
    // Restart() destroyed.
    PlayerState& after = State();
    EXPECT_EQ(after.GetChestAmount(RarityType::Epic), 1);
    // A new record holds 100 gems, and 30 were spent. Likewise one of the two epic chests was
    // opened, which leaves 1.
    EXPECT_EQ(after.Gems(), 70);
    EXPECT_EQ(after.MetaPerks().GetPerkUpgrades(SpeedPerk), 1);
    EXPECT_EQ(after.GetRaritySelectorDataBySelectorId(test::WeaponSelector)[RarityType::Legendary], 12);
    EXPECT_EQ(after.GetSurvivorState(OnlySurvivor).Energy, 0);
    EXPECT_EQ(after.GainedMissionChests(), std::vector<RarityType>{RarityType::Rare});
    EXPECT_EQ(after.CurrentBoss(), 2);
    EXPECT_EQ(after.LastKilledBoss, 1);
}

TEST_F(RecordOperationsTest, GemsNeverGoBelowZeroAndAmountsSaturate) {
    PlayerState& state = State();
    std::vector<std::tuple<int, int, std::string>> changes;
    state.GemsChanged.Add(
        [&](int previous, int now, const std::string& reason) { changes.emplace_back(previous, now, reason); });

    // Only 100 gems are there, so the balance stops at 0 and the event reports the change from 100
    // to 0, not the 150 asked for.
    state.RemoveGems(150, "Revive");
    state.AddGems(std::numeric_limits<int>::max(), "Quest");
    // The balance is already the largest int, where a plain addition would overflow; it has to
    // stay there. The chests and coins below are put through the same step.
    state.AddGems(5, "Quest");
    state.AddChest(RarityType::Common, std::numeric_limits<int>::max());
    state.AddChest(RarityType::Common, 3);
    state.ProcessChestOpening({.gems = 0, .coins = std::numeric_limits<int>::max(), .cards = {}});
    // Full coins must not stop the rest of the chest: the four cards still reach the weapon.
    state.ProcessChestOpening({.gems = 0, .coins = 9, .cards = {{ItemKind::Weapon, FirstWeapon, 4}}});

    EXPECT_EQ(changes.front(), std::make_tuple(100, 0, std::string("Revive")));
    EXPECT_EQ(state.Gems(), std::numeric_limits<int>::max());
    EXPECT_EQ(state.GetChestAmount(RarityType::Common), std::numeric_limits<int>::max());
    EXPECT_EQ(state.Coins(), std::numeric_limits<int>::max());
    EXPECT_EQ(state.GetWeaponState(FirstWeapon).Xp().Xp, 4);
}

TEST_F(RecordOperationsTest, BeatingTheLastBossOfAWorldMovesToTheNextWorld) {
    // Boss 3 is the last of its world, and world 2 of 3 leaves a world to move on to. Members left
    // out of the text are tolerated when it is loaded.
    StoreText(R"({"CurrentWorld": 2, "_currentBoss": 3, "CurrentBossAttemptAmount": 4})");
    PlayerState& state = State();
    std::vector<std::string> raised;
    state.BossCleared.Add([&](int world, int boss, int attempts) {
        raised.push_back(fmt::format("boss {} {} {}", world, boss, attempts));
    });
    state.PassedWorld.Add([&](int world) { raised.push_back(fmt::format("world {}", world)); });

    state.ProgressBossCounter();

    // The boss event comes before the world event, and both carry the numbers from before the
    // move: world 2, boss 3 and the 4 attempts that are then reset to 0.
    EXPECT_EQ(raised, (std::vector<std::string>{"boss 2 3 4", "world 2"}));
    EXPECT_EQ(state.CurrentWorld, 3);
    EXPECT_EQ(state.CurrentBoss(), 1);
    EXPECT_TRUE(state.DidPassWorld);
    EXPECT_EQ(state.CurrentBossAttemptAmount, 0);
    EXPECT_EQ(state.LastKilledBoss, 3);
}

TEST_F(RecordOperationsTest, CompletionRatiosKeepTheNewestAndTheDailyBonusWrapsAfterTheSeventhDay) {
    StoreText(R"({"_nextBonusClaim": 6, "_lastPlayedMissionsCompletionRatio": null})");
    PlayerState& state = State();
    // A stored null list loads as an empty one, and -1 marks that there is nothing to average.
    EXPECT_EQ(state.AverageCompletionRatioOverPastGames(), -1);
    // Ratios 0.1 to 0.7 go in with a limit of 5, so 0.3 to 0.7 remain and average 0.5. Keeping all
    // seven would give 0.4.
    for (int i = 1; i <= 7; ++i) {
        state.LogMissionCompletionRatio(static_cast<float>(i) / 10, 5);
    }
    EXPECT_EQ(state.GamesAveragedForCompletionRatio(), 5);
    EXPECT_FLOAT_EQ(state.AverageCompletionRatioOverPastGames(), 0.5f);

    EXPECT_TRUE(state.TryMarkDailyBonusClaimed());
    // The claim index counts from 0 to 6, so claiming at 6 wraps to 0.
    EXPECT_EQ(state.NextBonusClaim(), 0);
    EXPECT_EQ(state.NextDailyBonusClaimTime(), clock.Now().AddDays(1));
    // The clock has not moved, so the next claim is still a day away.
    EXPECT_FALSE(state.TryMarkDailyBonusClaimed());
}

TEST_F(RecordOperationsTest, ExperienceCarriesOverLevelsAndAZeroRequirementStillEnds) {
    XpData xp(1);
    std::vector<int> levels;
    xp.LeveledUp.Add([&levels](int level) { levels.push_back(level); });
    const auto fiveThenEight = [](int level) { return level == 1 ? 5 : 8; };

    // Level 1 takes 5 of the 14 and leaves 9, level 2 takes 8 and leaves 1, and level 3 needs 8
    // again. Two levels are gained, with one event for each.
    EXPECT_EQ(xp.AddXpAndAutoLevel(14, fiveThenEight), 2);
    EXPECT_EQ(xp.Level, 3);
    EXPECT_EQ(xp.Xp, 1);
    EXPECT_EQ(levels, (std::vector<int>{2, 3}));

    XpData zero(1);
    // A requirement of 0 could level forever. The result matches a cost of one point per level: 3
    // points give 3 levels and leave nothing.
    EXPECT_EQ(zero.AddXpAndAutoLevel(3, [](int) { return 0; }), 3);
    EXPECT_EQ(zero.Xp, 0);

    PlayerState& state = State();
    int perkEvents = 0;
    state.PerkPointsChanged.Add([&perkEvents] { ++perkEvents; });
    catalogue.playerXp = {{1, 50}, {2, 200}};
    EXPECT_EQ(state.AddXp(10), 0);
    // The event is raised even though 10 points did not complete a level.
    EXPECT_EQ(perkEvents, 1);
    // The total is now 150: level 1 takes 50, and the remaining 100 fall short of the 200 for
    // level 2. One level brings one perk point.
    EXPECT_EQ(state.AddXp(140), 1);
    EXPECT_EQ(state.PerkPoints(), 1);
}

TEST_F(RecordOperationsTest, ItemsUnlockWithTheirFirstCardsAndSurvivorsSpendTheirCharge) {
    PlayerState& state = State();
    PlayerWeaponState& locked = state.GetWeaponState(test::SecondWeapon);
    // Adding zero cards must not count as the first cards and unlock the weapon.
    locked.AddXp(0);
    EXPECT_FALSE(locked.IsUnlocked());
    locked.AddXp(3);
    // Unlocking lifts the weapon from level 0 to 1 without using up cards, so all 3 remain, enough
    // for the 2 that level 1 asks for.
    EXPECT_EQ(locked.Xp().Level, 1);
    EXPECT_EQ(locked.Xp().Xp, 3);
    EXPECT_TRUE(locked.IsReadyToLevel());

    PlayerSurvivorState& survivor = state.GetSurvivorState(OnlySurvivor);
    const DateTime start = clock.Now();
    clock.Advance(60);
    survivor.RemoveEnergyForMissionUse();
    EXPECT_EQ(survivor.Energy, 0);
    // Spending the charge restarts the energy timer at the moment of use, not at the moment the
    // record was created.
    EXPECT_EQ(survivor.LastEnergyTickTime, start.AddSeconds(60));
    clock.Advance(60);
    survivor.AddEnergy(5);
    // Energy is capped at 1 even when 5 are added, and adding it leaves the timer where the
    // mission use put it, although the clock has moved on.
    EXPECT_EQ(survivor.Energy, 1);
    EXPECT_EQ(survivor.LastEnergyTickTime, start.AddSeconds(60));

    const std::unique_ptr<BasePlayerProgressionState> copy = survivor.Clone();
    // Asserted before the cast below, because static_cast does not check the type at run time.
    ASSERT_EQ(copy->Kind(), ItemKind::Survivor);
    EXPECT_EQ(JsonUtil::Serialize(static_cast<PlayerSurvivorState&>(*copy)), JsonUtil::Serialize(survivor));
    copy->AddXp(9);
    // Cards given to the copy must not reach the original, so the clone cannot share its
    // experience data.
    EXPECT_EQ(survivor.Xp().Xp, 0);
}

TEST_F(RecordOperationsTest, MetaPerksSumTheirStepsAndReplayTheirSeed) {
    StoreText(R"({"_metaPerkState": null})");
    PlayerState& state = State();
    PlayerMetaPerksState& perks = state.MetaPerks();
    EXPECT_EQ(perks.GetPerkUpgrades(SpeedPerk), 0);
    // A stored null is replaced by an empty state, which is written back as an empty mapping.
    EXPECT_NE(JsonUtil::Serialize(perks)->find(R"("_metaPerks":{})"), std::string::npos);

    // The catalogue has no step for this id. Its upgrade can be counted, but it adds no effect and
    // is left out of the list of stat effects.
    const Guid gone = *Guid::Parse("7c000000-0000-4000-8000-0000000000ff");
    for (int i = 0; i < 3; ++i) {
        perks.IncrementPerk(SpeedPerk);
    }
    perks.IncrementPerk(gone);
    // Three upgrades at 0.03 each.
    EXPECT_FLOAT_EQ(perks.GetPerkEffects(SpeedPerk), 0.09f);
    EXPECT_EQ(perks.GetPerkEffects(gone), 0);
    ASSERT_EQ(perks.StatEffects().size(), 1u);
    EXPECT_EQ(perks.StatEffects()[0].perk, SpeedPerk);

    perks.RefreshSeed();
    const auto draws = [] { return std::vector<int>{SharedRandom().Range(0, 1000), SharedRandom().Range(0, 1000)}; };
    perks.ApplySeed();
    const std::vector<int> first = draws();
    // Applying the same seed again puts the shared generator back to its start, so the next two
    // draws repeat the first two.
    perks.ApplySeed();
    EXPECT_EQ(draws(), first);
}

TEST_F(RecordOperationsTest, SensitivityIsHeldToItsRange) {
    SettingsState settings;
    // This compares text exactly, so the names and order of the stored members matter as well as
    // the defaults.
    EXPECT_EQ(*JsonUtil::Serialize(settings),
              R"({"SoundEnable":true,"VibrationEnable":true,"IsHighQuality":true,"_sensitivity":0.5})");
    // 1.7 is held to 1, -0.2 to 0, and 0.3 lies inside the range and passes unchanged.
    for (const auto& [given, stored] : {std::pair{1.7f, 1.0f}, std::pair{-0.2f, 0.0f}, std::pair{0.3f, 0.3f}}) {
        settings.SetSensitivity(given);
        EXPECT_FLOAT_EQ(settings.Sensitivity(), stored);
    }
}

}  // namespace
}  // namespace rotfang
