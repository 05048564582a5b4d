/*
 * Tests how rarities are rolled and how offers are then picked for them, along with the value
 * ranges and rarity weights used nearby. A selector goes through its table of rows for each slot,
 * and miss counters kept in a record outside the selector steer the odds: too few misses can
 * forbid a rarity and enough of them guarantee it. Picking then turns the rolled rarities into
 * cards, stepping down to lower rarities when no candidate is left. Fixed seeds make the random
 * parts repeat from run to run.
 */
#include "data/rarity/rarity_selector.hpp"

#include "data/rarity/rarity_utility.hpp"
#include "data/rarity/value_ranges.hpp"
#include "engine/core/enum_names.hpp"
#include "engine/core/random.hpp"
#include "tests/data/support/fake_pick_record.hpp"
#include "tests/support/engine_fixture.hpp"
#include "toolkit/settings/json_util.hpp"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <limits>
#include <set>

namespace rotfang {
namespace {

using enum RarityType;

/// An offer that may refuse to be picked, or to sit beside another offer.
class Card final : public IPickable {
public:
    Card(std::string name, RarityType rarity) : _name(std::move(name)), _rarity(rarity) {}

    const std::string& DisplayName() const override { return _name; }
    RarityType Rarity() const override { return _rarity; }
    // The refusal works in one direction only: this card stays away if the shunned one was chosen
    // first, so a pair that must never meet has to name each other.
    bool IsValidForPicking(const PickContext&, std::span<const IPickable* const> others) const override {
        return valid && std::ranges::find(others, shunned) == others.end();
    }

    bool valid = true;
    const IPickable* shunned = nullptr;

private:
    std::string _name;
    RarityType _rarity;
};

/// A row that only its guarantee or its base odds can decide.
RarityDistributionData Row(RarityType type, int oneIn, int maxMisses = 10, int minMisses = 0) {
    return {type, oneIn, minMisses, maxMisses, 0.1f};
}

class RaritySelectorTest : public ::testing::Test {
protected:
    // Replaces the rows of the one shared selector. The counters live in the record, so they carry
    // over when a test sets new rows.
    RaritySelector& Selector(RarityType fallback, std::vector<RarityDistributionData> rows) {
        selector.SetRows(fallback, std::move(rows));
        return selector;
    }
    RaritySelectorData& Counters() { return record.GetRaritySelectorDataBySelectorId(selector.Id()); }

    std::vector<std::string> Names(const std::vector<Card*>& cards) {
        std::vector<std::string> names;
        names.reserve(cards.size());
        for (const Card* card : cards) {
            names.push_back(card->DisplayName());
        }
        return names;
    }

    RaritySelector selector;
    test::FakePickRecord record;
    Random random{7};
    // Built from the two members above, which must therefore be declared first.
    PickContext context{record, random};
};

TEST_F(RaritySelectorTest, TheChanceRisesWithMissesAndFallsBelowTheBaseOddsPastTheMaximum) {
    const RarityDistributionData row(Rare);
    struct Case {
        int misses;
        float chance;
    };
    // The values fit 0.1 + 0.01 * misses / (10 - misses): 5 misses give 0.11 and 9 give 0.19. At
    // 11 the divisor is -1, so the chance is 0.1 - 0.11 = -0.01. At 10 the divisor would be zero,
    // which is why that count is left out here and tested as a guarantee below.
    for (const Case& c : {Case{0, 0.1f}, Case{5, 0.11f}, Case{9, 0.19f}, Case{11, -0.01f}, Case{12, 0.04f}}) {
        SCOPED_TRACE(fmt::format("{} misses", c.misses));
        EXPECT_NEAR(row.Chance(c.misses, 1), c.chance, 1e-6);
    }
}

TEST_F(RaritySelectorTest, GuaranteesFloorsAndSureOddsDecideARollAsTheRowsSay) {
    struct Case {
        const char* what = "";
        RarityDistributionData row;
        int misses = 0;
        bool hits = false;
    };
    const Case cases[] = {
        {"one in 1 always hits", Row(Rare, 1), 0, true},
        {"one in 1 hits below the floor too", Row(Rare, 1, 10, 3), 1, true},
        {"below the floor never hits", Row(Rare, 2, 10, 3), 2, false},
        {"at the maximum always hits", Row(Rare, 1000), 10, true},
        {"one past the maximum never hits", RarityDistributionData(Rare), 11, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Repeated because each case is meant to be certain: even odds of one in two would soon
        // give the other result.
        for (int roll = 0; roll < 200; ++roll) {
            ASSERT_EQ(c.row.Roll(c.misses, 1, random), c.hits);
        }
    }

    // The guarantee draws nothing from the generator.
    Random before = random;
    EXPECT_TRUE(RarityDistributionData(Rare).Roll(10, 1, random));
    EXPECT_EQ(random.NextUInt(), before.NextUInt());
}

TEST_F(RaritySelectorTest, OverManyRollsARarityNeverMissesMoreThanItsMaximumInARow) {
    struct Case {
        int oneIn;
        int maxMisses;
        std::uint64_t seed;
    };
    for (const Case& c : {Case{20, 5, 1}, Case{10, 10, 2}, Case{4, 3, 3}, Case{50, 8, 4}}) {
        SCOPED_TRACE(fmt::format("one in {}, at most {} misses, seed {}", c.oneIn, c.maxMisses, c.seed));
        // A new record for each case, so its misses start at zero and do not come from the case
        // before.
        test::FakePickRecord fresh;
        Random seeded(c.seed);
        const PickContext rolls{fresh, seeded};
        // The Common row always hits but is tried after Rare, so each roll is either Rare or
        // Common.
        Selector(Common, {Row(Common, 1), Row(Rare, c.oneIn, c.maxMisses)});

        int run = 0;
        int longest = 0;
        int hits = 0;
        for (int roll = 0; roll < 2000; ++roll) {
            const bool rare = selector.PickRarities(1, false, 1, rolls)[0] == Rare;
            hits += rare ? 1 : 0;
            run = rare ? 0 : run + 1;
            longest = std::max(longest, run);
        }
        EXPECT_EQ(longest, c.maxMisses);  // the pity rule is what ends the longest runs
        // At most maxMisses misses lie between two hits, so a hit comes at least once in maxMisses
        // + 1 rolls: with 5 that is 2000 / 6 = 333 hits.
        EXPECT_GE(hits, 2000 / (c.maxMisses + 1));
    }
}

TEST_F(RaritySelectorTest, TheLastRowIsTriedFirstAndAnOverlookedGuaranteeGoesPastItsMaximum) {
    Selector(Common, {Row(Rare, 1000, 4), Row(Epic, 1000, 6)});
    // Both rows stand at their guarantee, but one slot can take only one of them.
    Counters().Set(Rare, 4);
    Counters().Set(Epic, 6);
    Counters().Set(Legendary, 2);

    EXPECT_EQ(selector.PickRarities(1, false, 1, context), std::vector{Epic});
    EXPECT_EQ(Counters()[Epic], 0);
    // Rare loses to Epic and its count goes from 4 to 5, past its maximum, where the guarantee no
    // longer applies.
    EXPECT_EQ(Counters()[Rare], 5);
    // Common and Legendary have no row here, yet their misses are counted as well.
    EXPECT_EQ(Counters()[Common], 1);
    EXPECT_EQ(Counters()[Legendary], 3);
}

TEST_F(RaritySelectorTest, ALaterSlotSeesTheResetOfAnEarlierOne) {
    // At 0 misses Epic is below its floor, so only the guarantee can bring it up.
    Selector(Rare, {Row(Epic, 1000, 3, 1)});
    Counters().Set(Epic, 3);

    // The first slot takes Epic on its guarantee at 3 misses. That puts Epic back to 0, under its
    // floor of 1, so the second slot falls back to Rare.
    EXPECT_EQ(selector.PickRarities(2, false, 1, context), (std::vector{Epic, Rare}));
    EXPECT_EQ(Counters()[Epic], 0);
    EXPECT_EQ(Counters()[Rare], 0);
    // Misses are counted once per call and not per slot: Common ends at 1 after two slots, and the
    // two rarities that came up end at 0.
    EXPECT_EQ(Counters()[Common], 1);
}

TEST_F(RaritySelectorTest, CountersMissingFromTheRecordStartAtZeroAndHoldAtTheLargestCount) {
    RaritySelectorData& counters = Counters();
    counters = RaritySelectorData();
    counters.Set(Rare, std::numeric_limits<int>::max());
    Selector(Common, {Row(Common, 1)});

    selector.PickRarities(1, false, 1, context);
    // One more miss must not overflow into a negative count.
    EXPECT_EQ(counters[Rare], std::numeric_limits<int>::max());
    EXPECT_EQ(counters[Epic], 1);
    counters.Set(Epic, -4);
    // A negative count is read as zero, so a bad value cannot push a rarity further below its
    // floor.
    EXPECT_EQ(counters[Epic], 0);
}

TEST_F(RaritySelectorTest, CountersAreStoredByRarityNameWithTheSelectorsIdText) {
    const Guid id = *Guid::Parse("0a1b2c3d-4e5f-6071-8293-a4b5c6d7e8f9");
    RaritySelectorData counters(id);
    counters.Set(Epic, 3);
    // All four counters are written in name order, those never set as 0, and they come before the
    // id. The whole text is compared, so a change of order fails too.
    const std::string text = R"({"_misses":{"Common":0,"Epic":3,"Legendary":0,"Rare":0},)"
                             R"("_boundSelectorId":"0a1b2c3d-4e5f-6071-8293-a4b5c6d7e8f9"})";
    EXPECT_EQ(JsonUtil::Serialize(counters), text);

    const std::optional<RaritySelectorData> read = JsonUtil::Deserialize<RaritySelectorData>(text);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Misses(), counters.Misses());
    EXPECT_EQ(read->BoundSelectorId(), counters.BoundSelectorId());
}

TEST_F(RaritySelectorTest, ARolledRarityWithoutCandidatesStepsDownUntilTheFallbackOrCommon) {
    Card legendary("Crown", Legendary);
    Card rare("Blade", Rare);
    Card common("Stick", Common);
    // Rare and Epic are in the table, but below their floors: every slot rolls Legendary.
    Selector(Common, {Row(Common, 1), Row(Rare, 2, 1000, 999), Row(Epic, 2, 1000, 999), Row(Legendary, 1)});

    struct Case {
        const char* what;
        std::vector<Card*> cards;
        std::vector<std::string> picked;
    };
    const Case cases[] = {
        {"the second slot steps down to Rare", {&legendary, &rare, &common}, {"Crown", "Blade"}},
        {"and on to Common", {&common, &legendary}, {"Crown", "Stick"}},
        {"with nothing below, one item", {&legendary}, {"Crown"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // In the first case Crown uses up the only Legendary card, so the second slot goes down
        // past Epic, which has no card, to Blade. In the last case there is nothing lower, and the
        // list comes back shorter than asked.
        EXPECT_EQ(Names(selector.Pick<Card>(c.cards, 2, false, false, context)), c.picked);
    }

    // A rarity that is neither in the table nor the fallback is never offered.
    Selector(Common, {Row(Common, 1), Row(Legendary, 1)});
    // Blade is passed over although the second slot steps down through Rare, because the table
    // lists only Common and Legendary.
    EXPECT_EQ(Names(selector.Pick<Card>(std::vector<Card*>{&legendary, &rare, &common}, 2, false, false, context)),
              (std::vector<std::string>{"Crown", "Stick"}));

    // Rolled Common under a fallback of Rare, with no Common candidate: nothing lower to try.
    Selector(Rare, {Row(Common, 1)});
    EXPECT_TRUE(selector.Pick<Card>(std::vector<Card*>{&rare}, 3, false, false, context).empty());
}

TEST_F(RaritySelectorTest, PicksAreDistinctAndPassTheCheckBesideThoseAlreadyChosen) {
    Card a("A", Common);
    Card b("B", Common);
    Card c("C", Common);
    Card locked("Locked", Common);
    locked.valid = false;
    // Set on both sides, so the pair is kept apart whichever of the two is drawn first.
    a.shunned = &c;
    c.shunned = &a;
    const std::vector<Card*> all{&a, &b, &c, &locked};
    Selector(Common, {Row(Common, 1)});

    for (int round = 0; round < 20; ++round) {
        const std::vector<std::string> picked = Names(selector.Pick<Card>(all, 3, true, true, context));
        const std::set<std::string> distinct(picked.begin(), picked.end());
        ASSERT_EQ(distinct.size(), picked.size());
        ASSERT_FALSE(distinct.contains("Locked"));
        ASSERT_FALSE(distinct.contains("A") && distinct.contains("C"));
        // Three are asked for, but Locked is refused and A and C exclude each other, so B and one
        // of that pair is all that fits.
        ASSERT_EQ(picked.size(), 2u);
    }
    // Without the check every card may come.
    EXPECT_EQ(selector.Pick<Card>(all, 4, false, false, context).size(), 4u);
}

TEST_F(RaritySelectorTest, ASelectorWithoutRowsRollsItsFallbackAndPicksNothing) {
    Card common("Stick", Common);
    Selector(Common, {});
    EXPECT_EQ(selector.PickRarities(2, false, 1, context), (std::vector{Common, Common}));
    // A card of the fallback rarity is there, but picking with an empty table still gives nothing,
    // unlike rolling.
    EXPECT_TRUE(selector.Pick<Card>(std::vector<Card*>{&common}, 2, false, false, context).empty());
}

TEST(ValueRangeTest, ARangeYieldsEachValueFromItsMinimumToItsMaximum) {
    Random random(3);
    struct Case {
        IntRange range;
        std::set<int> values;
    };
    // Both ends can come up. A range written backwards, 7 to 5, gives its maximum instead of
    // failing.
    for (const Case& c : {Case{{3, 6}, {3, 4, 5, 6}}, Case{{5, 5}, {5}}, Case{{7, 5}, {5}}}) {
        SCOPED_TRACE(fmt::format("{}..{}", c.range.Min(), c.range.Max()));
        std::set<int> seen;
        // With four equally likely values, 200 draws leave practically no chance that one is never
        // seen.
        for (int draw = 0; draw < 200; ++draw) {
            seen.insert(c.range.GetRandomResult(random));
        }
        EXPECT_EQ(seen, c.values);
    }
    const FloatRange floats(2, 1);
    EXPECT_EQ(floats.GetRandomResult(random), 1);
}

TEST(RarityUtilityTest, WeightsFallWithRarityAndHoldTheirBounds) {
    struct Case {
        int rarity;
        float factor;
        int weight;
    };
    // The weights fit (11 - rarity) to the power of the factor: rarity 2 gives 9 * 9 = 81. Rarity
    // is held to 1 to 10, so 0 counts as 1 and 12 as 10. A factor of 0 acts like 1 and gives 8 for
    // rarity 3. The result is rounded, 31.6 to 32, and capped at a thousand million.
    for (const Case& c : {Case{0, 2, 100}, Case{1, 2, 100}, Case{2, 2, 81}, Case{5, 2, 36}, Case{10, 2, 1},
                          Case{12, 2, 1}, Case{1, 20, 1'000'000'000}, Case{3, 0, 8}, Case{1, 1.5f, 32}}) {
        SCOPED_TRACE(fmt::format("rarity {}, factor {}", c.rarity, c.factor));
        EXPECT_EQ(RarityUtility::GetRarityWeight(c.rarity, c.factor), c.weight);
    }
}

class BoundItemTableTest : public test::EngineTest {};

TEST_F(BoundItemTableTest, TheCommonestItemIsDrawnMostAndAnItemListedTwiceIsRefused) {
    // Each pair is an item and its rarity. With factor 2 the weights are 100 and 1, so about 495
    // of 500 draws should give item 1.
    BoundItemWeightedChanceGenerator<int> drops({{1, 1}, {2, 10}}, 2);
    int commonest = 0;
    for (int draw = 0; draw < 500; ++draw) {
        commonest += drops.GenerateResult() == 1 ? 1 : 0;
    }
    EXPECT_GT(commonest, 450);  // 100 to 1

    BoundItemWeightedChanceGenerator<int> twice({{4, 1}, {4, 3}}, 2);
    // The repeated item is noticed on the first draw; building the table with it does not throw.
    EXPECT_THROW(twice.GenerateResult(), std::invalid_argument);
}

}  // namespace
}  // namespace rotfang
