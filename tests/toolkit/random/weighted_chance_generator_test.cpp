/*
 * Checks a generator that draws results at random in proportion to their weights. Most tests start
 * from the same three weighted strings, and thresholds passed in directly make the choice
 * repeatable where chance would blur it. The others cover refused input, removal, emptying and
 * reuse, and the order in which entries are kept.
 */
#include "toolkit/random/weighted_chance_generator.hpp"

#include "tests/support/engine_fixture.hpp"

#include <gmock/gmock.h>

#include <map>
#include <memory>

namespace rotfang {
namespace {

using ::testing::ElementsAre;

// Returns the message of the exception thrown by the action, or a fixed text when it throws none,
// so that a missing exception shows up as a readable mismatch.
std::string MessageOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const std::exception& error) {
        return error.what();
    }
    return "nothing thrown";
}

// The entries are given out of order on purpose, so that the tests can see the generator put the
// heaviest first.
WeightedChanceGenerator<std::string> FiveThreeTwo() {
    return WeightedChanceGenerator<std::string>({{2, "two"}, {5, "five"}, {3, "three"}});
}

using WeightedChanceTest = test::EngineTest;

TEST_F(WeightedChanceTest, ThresholdsFallToTheHeaviestEntryFirst) {
    const auto generator = FiveThreeTwo();
    struct Case {
        float threshold;
        std::string expected;
    };
    // Weights 5, 3 and 2 add up to the bounds 5, 8 and 10. A threshold on a bound still belongs to
    // the entry that ends there: 5 gives "five" and 5.01 gives "three". A threshold of 11, past
    // the total, falls to the last entry.
    for (const Case& c : {Case{0, "five"}, Case{5, "five"}, Case{5.01f, "three"}, Case{8, "three"}, Case{8.01f, "two"},
                          Case{10, "two"}, Case{11, "two"}}) {
        EXPECT_EQ(generator.ResultAt(c.threshold), c.expected) << c.threshold;
    }
    EXPECT_FLOAT_EQ(generator.TotalChance(), 10);
}

TEST_F(WeightedChanceTest, DrawsFollowTheWeights) {
    const auto generator = FiveThreeTwo();
    std::map<std::string, int> counts;
    for (int draw = 0; draw < 10000; ++draw) {
        counts[generator.GenerateWeightedResult()]++;
    }
    // For 10000 draws the standard deviation is at most 50, so a margin of 250 is five deviations
    // or more and chance failures are very rare.
    EXPECT_NEAR(counts["five"], 5000, 250);
    EXPECT_NEAR(counts["three"], 3000, 250);
    EXPECT_NEAR(counts["two"], 2000, 250);

    for (int draw = 0; draw < 20; ++draw) {
        // The argument keeps the draw out of the lower part of the range. "five" and "three" fill
        // the first 8 of 10, so only "two" is left, and 50, far past the total, still gives the
        // last entry.
        EXPECT_EQ(generator.GenerateWeightedResult(8), "two");
        EXPECT_EQ(generator.GenerateWeightedResult(50), "two");
    }
}

TEST_F(WeightedChanceTest, BadWeightsAndRepeatedResultsAreRefused) {
    EXPECT_EQ(MessageOf([] { WeightedChance<int>(0, 1); }),
              "Weighted chance has to be initialized with positive number! (Got 0)");
    EXPECT_EQ(MessageOf([] { WeightedChance<int>(-1, 1); }),
              "Weighted chance has to be initialized with positive number! (Got -1)");

    auto generator = FiveThreeTwo();
    EXPECT_EQ(MessageOf([&generator] { generator.AddChance({9, "three"}); }),
              "Attempted to add a chance for result three, which is already defined in generator.");
    // The refused entry must leave nothing behind: "three" keeps its weight of 3 rather than 9 or
    // 12, and the total stays 10.
    EXPECT_EQ(generator.CountChances(), 3);
    EXPECT_EQ(generator.GetChancesForResult("three"), 3);
    EXPECT_FLOAT_EQ(generator.TotalChance(), 10);

    // Empty results are never taken for repeats.
    WeightedChanceGenerator<std::shared_ptr<int>> pointers;
    pointers.AddChance({1, nullptr});
    pointers.AddChance({2, nullptr});
    EXPECT_EQ(pointers.CountChances(), 2);
    // Looking up an empty result gives 0, although entries of weight 1 and 2 hold one.
    EXPECT_EQ(pointers.GetChancesForResult(nullptr), 0);
}

TEST_F(WeightedChanceTest, ARemovedEntryIsNeverDrawnAgain) {
    auto generator = FiveThreeTwo();
    generator.RemoveChance("five");
    // Removing a result that is not there does nothing; the total of 5 below is 10 less only the
    // weight of "five".
    generator.RemoveChance("none");
    EXPECT_FLOAT_EQ(generator.TotalChance(), 5);
    EXPECT_EQ(generator.GetChancesForResult("five"), 0);
    for (int draw = 0; draw < 200; ++draw) {
        EXPECT_NE(generator.GenerateWeightedResult(), "five");
    }
    EXPECT_EQ(generator.ResultAt(0), "three");
}

TEST_F(WeightedChanceTest, ASingleEntryIsAlwaysDrawnAndAnEmptyGeneratorRefusesToDraw) {
    WeightedChanceGenerator<int> generator;
    generator.AddChance({4, 7});
    for (int draw = 0; draw < 20; ++draw) {
        EXPECT_EQ(generator.GenerateWeightedResult(), 7);
    }
    // Dispose empties the generator but does not end its use: drawing throws until an entry is
    // added again.
    generator.Dispose();
    EXPECT_EQ(generator.CountChances(), 0);
    EXPECT_THROW(generator.GenerateWeightedResult(), std::logic_error);
    generator.AddChance({1, 3});
    EXPECT_EQ(generator.GenerateWeightedResult(), 3);
}

TEST_F(WeightedChanceTest, EntriesOrderHeaviestFirstAndReadAsText) {
    // The heavier entry compares as less, so an ordinary ascending sort puts it first. Results
    // take no part in the comparison, which is why equal weights are equivalent and not equal.
    EXPECT_LT(WeightedChance<int>(5, 0), WeightedChance<int>(2, 0));
    EXPECT_EQ(WeightedChance<int>(3, 1) <=> WeightedChance<int>(3, 2), std::weak_ordering::equivalent);
    EXPECT_EQ(WeightedChance<std::string>(5, "gun").ToString(), "Result: gun, Chance: 5");
    std::vector<int> order;
    const auto generator = FiveThreeTwo();
    for (const auto& chance : generator.Chances()) {
        order.push_back(chance.Chance());
    }
    EXPECT_THAT(order, ElementsAre(5, 3, 2));
}

}  // namespace
}  // namespace rotfang
