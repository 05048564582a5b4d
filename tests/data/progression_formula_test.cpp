/*
 * Pins down how much XP or how many coins a level costs, first for formulas built in code and then
 * for formulas read from authored settings. The first tests list levels with their expected costs
 * and check the edges: caps, the least cost of one, and levels so high that the plain sum would
 * not fit an int. The settings tests write YAML assets, load them and ask the resulting object for
 * costs by rarity, or collect the messages of a refused load.
 */
#include "data/formulas/progression_formula.hpp"

#include "data/data_types.hpp"
#include "data/formulas/progression_requirement_metadata.hpp"
#include "tests/support/content_fixture.hpp"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>

namespace rotfang {
namespace {

struct Case {
    int level;
    int requirement;
};

// Takes the formula by its interface, so both kinds run through the same check; the trace names
// the level that failed.
void ExpectRequirements(const IProgressionFormula& formula, std::initializer_list<Case> cases) {
    for (const Case& c : cases) {
        SCOPED_TRACE(fmt::format("level {}", c.level));
        EXPECT_EQ(formula.GetXpRequirementForLevel(c.level), c.requirement);
    }
}

TEST(ProgressionFormulaTest, LinearGrowsByItsStepAndHoldsAtItsCap) {
    // The defaults act as base 1, step 1 and cap 5: level 5 costs 1 + 4 * 1 = 5 and later levels
    // stay there.
    ExpectRequirements(ProgressionFormulaMetadata{}, {{1, 1}, {2, 2}, {3, 3}, {5, 5}, {6, 5}, {9, 5}, {1'000'000, 5}});
    // The sum is floored: 2.5, 4, 5.5.
    ExpectRequirements(ProgressionFormulaMetadata(2.5f, 1.5f, 100), {{1, 2}, {2, 4}, {3, 5}, {67, 100}, {68, 100}});
}

TEST(ProgressionFormulaTest, TheTableKeepsGrowingPastItsLastEntry) {
    // Level 0 costs the same as level 1. From level 23 the costs rise by 7500 a level, so level 30
    // costs 30000 + 7 * 7500 = 82500.
    ExpectRequirements(ExponentialProgressionFormulaMetadata{}, {{0, 5},
                                                                 {1, 5},
                                                                 {2, 15},
                                                                 {3, 25},
                                                                 {4, 40},
                                                                 {5, 75},
                                                                 {10, 1300},
                                                                 {20, 17500},
                                                                 {22, 25000},
                                                                 {23, 30000},
                                                                 {24, 37500},
                                                                 {25, 45000},
                                                                 {26, 52500},
                                                                 {30, 82500}});
    // Past a table of one entry each level adds half of that entry: 2 * 10 = 20, 2 * 15 = 30, 2 *
    // 20 = 40.
    ExpectRequirements(ExponentialProgressionFormulaMetadata(2, 0.5f, {10}), {{1, 20}, {2, 30}, {3, 40}});
}

TEST(ProgressionFormulaTest, ARequirementIsAtLeastOneSoLevellingAlwaysEnds) {
    ExpectRequirements(ProgressionFormulaMetadata(0, 0, 5), {{1, 1}, {2, 1}, {50, 1}});
    // With a falling step level 3 costs 3 - 2 = 1, and level 40 would be far below zero but is
    // held at 1.
    ExpectRequirements(ProgressionFormulaMetadata(3, -1, 10), {{1, 3}, {3, 1}, {40, 1}});
    // The least cost wins over the cap: a cap of 0 still gives 1.
    ExpectRequirements(ProgressionFormulaMetadata(1, 1, 0), {{1, 1}, {10, 1}});
    ExpectRequirements(ExponentialProgressionFormulaMetadata(5, 0.25f, {0, 0}), {{1, 1}, {2, 1}, {9, 1}});
    ExpectRequirements(ExponentialProgressionFormulaMetadata(0, 0.25f, {4}), {{1, 1}});
}

TEST(ProgressionFormulaTest, FarPastTheTableARequirementHoldsAtTheLargestCount) {
    const int most = std::numeric_limits<int>::max();
    ExpectRequirements(ExponentialProgressionFormulaMetadata{}, {{10'000'000, most}, {most, most}});
    // The sum here is about 1000 times the largest int, so it has to be limited before it becomes
    // an int.
    ExpectRequirements(ProgressionFormulaMetadata(1, 1000, most), {{most, most}});
}

class ProgressionSettingsTest : public test::ContentTest {
protected:
    void RegisterTypes(TypeRegistry& types) override { RegisterDataTypes(types); }

    // The argument is pasted in below its key, so it must bring its own two-space indent and end
    // in a line break. The other sections stay the same in each test.
    static std::string Settings(const std::string& weaponXp) {
        return "type: ProgressionRequirementMetadata\n"
               "weaponXpRequirements:\n" +
               weaponXp +
               "weaponCoinRequirements: {Common: ProgressionFormulaMetadata, Rare: ProgressionFormulaMetadata,"
               " Epic: ProgressionFormulaMetadata, Legendary: ProgressionFormulaMetadata}\n"
               "survivorXpRequirements: {Common: ExponentialProgressionFormulaMetadata}\n"
               "survivorCoinRequirements: {Common: {ProgressionFormulaMetadata: {baseValue: 40}}}\n"
               "playerXpRequirements: {baseValue: 10, increment: 5, max: 200}\n";
    }
};

TEST_F(ProgressionSettingsTest, EachRarityHasTheFormulaOfTheKindAuthored) {
    // A formula is authored either as a bare kind name, which takes the defaults, or as the kind
    // with its own values.
    Write("Game Meta Progression Settings",
          Settings("  Common: {ExponentialProgressionFormulaMetadata: {baseValue: 2, multipliers: [1, 4]}}\n"
                   "  Rare: {ProgressionFormulaMetadata: {baseValue: 3}}\n"
                   "  Epic: ProgressionFormulaMetadata\n"
                   "  Legendary: ProgressionFormulaMetadata\n"));
    Content();
    const ProgressionRequirementMetadata& settings = ProgressionRequirementMetadata::Instance();

    // Level 2 reads the second multiplier: 2 * 4 = 8.
    EXPECT_EQ(settings.WeaponXpRequirements(RarityType::Common).GetXpRequirementForLevel(2), 8);
    EXPECT_EQ(settings.WeaponXpRequirements(RarityType::Rare).GetXpRequirementForLevel(1), 3);
    // The authored base of 40 is cut to 5, because the default cap still applies when only the
    // base is given.
    EXPECT_EQ(settings.SurvivorCoinRequirements(RarityType::Common).GetXpRequirementForLevel(1), 5);
    EXPECT_EQ(settings.PlayerXpRequirements().GetXpRequirementForLevel(3), 20);
    // Only Common is authored for survivor XP. The load accepts that gap, and asking for another
    // rarity throws.
    EXPECT_THROW(settings.SurvivorXpRequirements(RarityType::Epic), std::out_of_range);
}

TEST_F(ProgressionSettingsTest, AWeaponRarityWithoutAFormulaAndAnEmptyTableAreRefusedAtLoad) {
    Write("Game Meta Progression Settings", Settings("  Common: ProgressionFormulaMetadata\n"
                                                     "  Rare: ProgressionFormulaMetadata\n"
                                                     "  Epic: ProgressionFormulaMetadata\n"));
    // This asset fails for its empty multiplier list, whose message is expected ahead of the one
    // about the missing Legendary formula.
    Write("Empty",
          "type: ProgressionRequirementMetadata\n"
          "weaponXpRequirements: {Common: {ExponentialProgressionFormulaMetadata: {multipliers: []}}}\n");
    const std::vector<std::string> messages = CheckMessages();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_THAT(messages[0], testing::HasSubstr("needs at least one multiplier"));
    EXPECT_THAT(messages[1], testing::HasSubstr("weaponXpRequirements needs a formula for Legendary"));
}

}  // namespace
}  // namespace rotfang
