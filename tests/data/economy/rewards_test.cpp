/*
 * Tests what the player gains from daily bonuses, chests and loot, and what a weapon upgrade
 * costs, against the small catalogue the fixture writes. The tests act through a controller or a
 * loot entry and then check the coins, gems, chests and cards in the record. Where a result must
 * last, Restart drops unflushed changes and the record is read again. Assets that a test writes
 * itself have to be in place before the first read of the record.
 */
#include "data/catalogues/metadata_controller.hpp"
#include "data/economy/chest_meta_controller.hpp"
#include "data/economy/daily_bonus_controller.hpp"
#include "data/economy/game_catalogue.hpp"
#include "data/economy/loot_data.hpp"
#include "data/economy/weapon_meta_controller.hpp"
#include "data/formulas/progression_formula.hpp"
#include "tests/data/economy/economy_fixture.hpp"

#include <set>
#include <stdexcept>
#include <vector>

namespace rotfang::test {
namespace {

using ClaimResult = DailyBonusController::ClaimResult;

TEST_F(EconomyTest, TheRecordOfARealRunReadsTheAuthoredCatalogues) {
    PlayerState& state = State();
    EXPECT_EQ(state.GetWeaponState(PistolId).Xp().Level, 1) << "unlocked at start";
    EXPECT_EQ(state.GetWeaponState(RifleId).Xp().Level, 0);
    EXPECT_TRUE(state.GetSurvivorState(MedicId).HasFullEnergy());
    const int cards =
        MetadataController::GetWeaponMetadata(PistolId)->XpProgressionFormulaMetadata().GetXpRequirementForLevel(1);
    EXPECT_EQ(state.GetWeaponState(PistolId).GetXpForNextLevel(), cards);
    EXPECT_EQ(state.Quests().ActiveQuests().size(), 3u);

    PlayerPickRecord record(state);
    EXPECT_EQ(record.GetItemLevel(PistolId), 1);
    // An id of no known weapon or survivor reads as level 0 rather than failing.
    EXPECT_EQ(record.GetItemLevel(*Guid::Parse("e9000000-0000-4000-8000-000000000009")), 0);
}

TEST_F(EconomyTest, TheDailyBonusWalksTheWeekOncePerDay) {
    std::vector<int> days;
    DailyBonusController::BonusClaimed().Add([&days](int day) { days.push_back(day); });

    ASSERT_TRUE(DailyBonusController::TryClaimDailyBonus().has_value());
    EXPECT_EQ(State().GetChestAmount(RarityType::Common), 1);

    // Within the day nothing is due and nothing changes.
    clock.SetNow(clock.Now().AddSeconds(86399));
    // 86399 seconds is one second short of a day.
    EXPECT_FALSE(DailyBonusController::TryClaimDailyBonus().has_value());
    EXPECT_EQ(State().NextBonusClaim(), 1);
    EXPECT_EQ(State().Coins(), 0);

    // A claim three days later grants the next row, not a later one; the week wraps around.
    std::vector<std::vector<ClaimResult>> claims;
    // Day 1 was claimed above, so these seven claims give days 2 to 7 and then day 1 again:
    // claims[0] is day 2 and claims[5] is day 7.
    for (int i = 0; i < 7; ++i) {
        clock.SetNow(clock.Now().AddDays(3));
        claims.push_back(DailyBonusController::TryClaimDailyBonus().value());
    }
    EXPECT_EQ(days, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 1}));
    EXPECT_EQ(claims[0], (std::vector<ClaimResult>{{2000, ResourceType::Coins}}));
    EXPECT_EQ(claims[5],
              (std::vector<ClaimResult>{
                  {1, ResourceType::Chest, RarityType::Epic}, {4000, ResourceType::Coins}, {150, ResourceType::Gems}}));
    EXPECT_EQ(State().Coins(), 2000 + 4000 + 4000);
    EXPECT_EQ(State().Gems(), PlayerState::StartingGems + 75 + 150 + 150);

    Restart();
    EXPECT_EQ(State().Coins(), 10000);
    EXPECT_EQ(State().GetChestAmount(RarityType::Common), 2);
    EXPECT_EQ(State().NextBonusClaim(), 1);
    // The claim time is stored as well: the clock has not moved since the last claim, so none is
    // due after the restart.
    EXPECT_FALSE(DailyBonusController::TryClaimDailyBonus().has_value());
}

TEST_F(EconomyTest, AnOpenedChestIsCreditedSavedAndAnnounced) {
    EXPECT_FALSE(ChestMetaController::TryOpenChest(RarityType::Rare).has_value());

    State().AddChest(RarityType::Common, 1);
    int announced = 0;
    ChestMetaController::ChestOpened().Add([&announced](const ChestOpenResult&) { ++announced; });
    const std::optional<ChestOpenResult> result = ChestMetaController::TryOpenChest(RarityType::Common);
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(announced, 1);
    EXPECT_GE(result->Coins, 100);
    EXPECT_LE(result->Coins, 200);
    ASSERT_FALSE(result->GainedCards.empty()) << "the first weapon slot of a common chest is certain";

    struct Gained {
        bool weapon;
        Guid id;
        int count;
    };
    // Kind and id are copied while the game that handed out the item pointers still runs; after
    // Restart these copies are enough to find the stored states.
    std::vector<Gained> gained;
    for (const auto& [item, count] : result->GainedCards) {
        gained.push_back({item->Type() == MetaProgressionItemType::Weapon, item->Id(), count});
    }

    Restart();
    EXPECT_EQ(State().GetChestAmount(RarityType::Common), 0);
    EXPECT_EQ(State().Coins(), result->Coins);
    for (const Gained& item : gained) {
        // The cast gives both branches the common base type, so one reference can bind to a
        // weapon's or a survivor's state.
        const BasePlayerProgressionState& stored =
            item.weapon ? static_cast<BasePlayerProgressionState&>(State().GetWeaponState(item.id))
                        : State().GetSurvivorState(item.id);
        // The unlocking card is counted too: three cards for a locked item give level 1 and 3 Xp.
        EXPECT_EQ(stored.Xp().Xp, item.count) << item.id.ToString();
        EXPECT_GE(stored.Xp().Level, 1) << "the first card unlocks the item";
    }
}

TEST_F(EconomyTest, ChestSlotsAreWonInTurnAndNoItemComesTwice) {
    // The result is the number of slots won: no chances give 0 and four chances of 1 give 4.
    EXPECT_EQ(ChestMetaController::RollAmount(std::vector<float>{}), 0);
    EXPECT_EQ(ChestMetaController::RollAmount(std::vector<float>{1, 1, 1, 1}), 4);

    // Five certain slots meet only three items, so a repeat would show if a drawn item could be
    // drawn again. The amounts by rarity are needed, as the roll throws in the next test, where
    // they are left out.
    Write("Chests/Rare",
          "type: ChestMetadata\nraritySelector: RaritySelectors/RareChest\n"
          "weaponTypes: [1, 1, 1]\nsurvivorTypes: [1, 1]\nweaponAmountByRarity:\n"
          "  Common: {min: 1, max: 1}\n  Rare: {min: 1, max: 1}\n  Epic: {min: 1, max: 1}\n"
          "  Legendary: {min: 1, max: 1}\n");
    for (int i = 0; i < 20; ++i) {
        // Generating a result needs no held chest. The draw is random, so it is repeated to meet
        // different outcomes.
        const ChestOpenResult result = ChestMetaController::GenerateChestOpenResult(RarityType::Rare);
        std::set<const BasePlayerProgressionMetadata*> distinct;
        for (const auto& [item, count] : result.GainedCards) {
            distinct.insert(item);
        }
        EXPECT_EQ(distinct.size(), result.GainedCards.size());
        EXPECT_LE(result.GainedCards.size(), 3u) << "two weapons and one survivor can be found";
        EXPECT_EQ(result.GainedCards.back().first->Id(), MedicId) << "survivors come after the weapons";
    }
}

TEST_F(EconomyTest, AChestWhoseRollFailsIsKept) {
    // An authoring error: cards of no weapon rarity are given.
    Write("Chests/Epic", "type: ChestMetadata\nraritySelector: RaritySelectors/EpicChest\nweaponTypes: [1]\n");
    State().AddChest(RarityType::Epic, 1);
    const int gems = State().Gems();
    // The exception leaves TryOpenChest, and by then the chest must not be taken nor gems or coins
    // credited; otherwise a bad asset would cost the player a chest.
    EXPECT_THROW(ChestMetaController::TryOpenChest(RarityType::Epic), std::out_of_range);
    EXPECT_EQ(State().GetChestAmount(RarityType::Epic), 1);
    EXPECT_EQ(State().Gems(), gems);
    EXPECT_EQ(State().Coins(), 0);
}

TEST_F(EconomyTest, LootEntriesAreCreditedOnce) {
    LootData cards(LootType::Card, RifleId, 3);
    LootData chests(LootType::Chest, RarityType::Rare, 2);
    LootData coins(LootType::Resource, ResourceType::Coins, 40);
    LootData energy(LootType::Resource, ResourceType::Energy, 5);
    LootData nothing(LootType::Resource, ResourceType::Gems, 0);
    // Pointers are used so that WasGivenToPlayer is set on these entries and not on copies.
    for (LootData* entry : {&cards, &chests, &coins, &energy, &nothing}) {
        entry->GiveToPlayer();
    }
    EXPECT_EQ(State().GetWeaponState(RifleId).Xp().Level, 1);
    EXPECT_EQ(State().GetWeaponState(RifleId).Xp().Xp, 3);
    EXPECT_EQ(State().GetChestAmount(RarityType::Rare), 2);
    // The list names the rarity once, though two chests were given.
    EXPECT_EQ(State().GainedMissionChests(), std::vector<RarityType>{RarityType::Rare});
    EXPECT_EQ(State().Coins(), 40);
    EXPECT_TRUE(energy.WasGivenToPlayer);
    // An amount of 0 gives nothing and leaves the entry unmarked.
    EXPECT_FALSE(nothing.WasGivenToPlayer);

    coins.GiveToPlayer();
    // A provoked error has to be expected here, as TearDown fails on unexpected errors in the log.
    log.ExpectError("Loot was already given to player.");
    EXPECT_EQ(State().Coins(), 40);

    LootData unknown(LootType::Card, *Guid::Parse("e9000000-0000-4000-8000-000000000009"), 1);
    unknown.GiveToPlayer();
    log.ExpectError("such a type was not found");
    EXPECT_FALSE(unknown.WasGivenToPlayer);

    // Resources, then cards, then chests; within a kind by rarity.
    LootData commonChest(LootType::Chest, RarityType::Common, 1);
    LootData gems(LootType::Resource, ResourceType::Gems, 1);
    EXPECT_LT(coins.CompareTo(&gems), 0);
    EXPECT_LT(gems.CompareTo(&cards), 0);
    EXPECT_LT(cards.CompareTo(&commonChest), 0);
    EXPECT_LT(commonChest.CompareTo(&chests), 0);
    EXPECT_EQ(chests.CompareTo(&chests), 0);
    EXPECT_GT(chests.CompareTo(nullptr), 0);

    // Entries of one kind hash alike, as the ledger keeps one per kind.
    EXPECT_EQ(coins.Hash(), LootData(LootType::Resource, ResourceType::Coins, 9).Hash());
    EXPECT_EQ(coins.Hash(), std::hash<std::string>{}("ResourceCoins"));
    EXPECT_NE(chests.Hash(), commonChest.Hash());
}

// Puts the pistol at a chosen level with chosen cards and coins, written straight into the record,
// so that a test can stand exactly on a limit or one short of it.
class WeaponUpgradeTest : public EconomyTest {
protected:
    int CardsAt(int level) {
        return MetadataController::GetWeaponMetadata(PistolId)->XpProgressionFormulaMetadata().GetXpRequirementForLevel(
            level);
    }
    void Hold(int level, int cards, int coins) {
        XpData& xp = State().GetWeaponState(PistolId).Xp();
        xp.Level = level;
        xp.Xp = cards;
        State().SetCoins(coins);
    }
};

TEST_F(WeaponUpgradeTest, ARefusalNamesTheFirstShortfallAndChangesNothing) {
    int upgrades = 0;
    WeaponMetaController::WeaponUpgraded().Add([&upgrades](BasePlayerProgressionState&) { ++upgrades; });
    struct Case {
        int level;
        int cards;  ///< -1: one short of the need
        int coins;  ///< -1: one short of the price
        MetaActionResultType result;
    };
    // The first two cases fall short in more than one way, which fixes the order of the checks: at
    // level 50 the cards and coins are 0 but MaxLevel is named, and at level 3 missing cards are
    // named before missing coins.
    for (const Case& c :
         {Case{50, 0, 0, MetaActionResultType::MaxLevel}, Case{3, -1, 0, MetaActionResultType::NotEnoughXp},
          Case{3, 1000, -1, MetaActionResultType::NotEnoughResources}}) {
        SCOPED_TRACE(static_cast<int>(c.result));
        State();
        const int cards = c.cards < 0 ? CardsAt(c.level) - 1 : c.cards;
        // GetUpgradePrice takes no level and runs before Hold, so it sees the pistol as the case
        // before left it. The coins case has to follow another case of level 3 to be measured
        // against the price at that level.
        const int coins = c.coins < 0 ? WeaponMetaController::GetUpgradePrice(PistolId) - 1 : c.coins;
        Hold(c.level, cards, coins);
        EXPECT_EQ(WeaponMetaController::TryLevelUp(PistolId), c.result);
        EXPECT_EQ(State().GetWeaponState(PistolId).Xp().Level, c.level);
        EXPECT_EQ(State().GetWeaponState(PistolId).Xp().Xp, cards);
        EXPECT_EQ(State().Coins(), coins);
    }
    EXPECT_EQ(upgrades, 0);
}

TEST_F(WeaponUpgradeTest, AnUpgradeKeepsTheSurplusCardsAndLastsARestart) {
    // Two cards above the need must remain after the upgrade. The price is asked only after this,
    // when the pistol stands at level 49.
    Hold(49, CardsAt(49) + 2, 0);
    const int price = WeaponMetaController::GetUpgradePrice(PistolId);
    State().SetCoins(price);
    int upgrades = 0;
    WeaponMetaController::WeaponUpgraded().Add([&upgrades](BasePlayerProgressionState& state) {
        // The event comes after the level is raised, so the listener already reads 50.
        EXPECT_EQ(state.Xp().Level, 50);
        ++upgrades;
    });
    EXPECT_EQ(WeaponMetaController::TryLevelUp(PistolId), MetaActionResultType::Ok);
    EXPECT_EQ(upgrades, 1);

    Restart();
    EXPECT_EQ(State().GetWeaponState(PistolId).Xp().Level, 50);
    EXPECT_EQ(State().GetWeaponState(PistolId).Xp().Xp, 2);
    EXPECT_EQ(State().Coins(), 0);
    EXPECT_EQ(WeaponMetaController::TryLevelUp(PistolId), MetaActionResultType::MaxLevel);
}

}  // namespace
}  // namespace rotfang::test
