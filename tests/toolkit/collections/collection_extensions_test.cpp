/*
 * Exercises free helpers over standard containers: random picks, pops, positions, windows,
 * averages, shuffles and null-aware additions. Two ways of failing run through the cases. Element
 * reads such as GetRandom, GetFirst and the pops answer an empty list with a default value, while
 * GetElementAt, TakeLast and CreateSequence throw std::out_of_range for a bad index or count. The
 * pops alter the container they are given, so the order of the calls matters wherever several
 * share one list.
 */
#include "toolkit/collections/collection_extensions.hpp"

#include "tests/support/engine_fixture.hpp"

#include <gmock/gmock.h>

#include <list>
#include <map>
#include <set>

namespace rotfang {
namespace {

using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

using CollectionExtensionsTest = test::EngineTest;

TEST_F(CollectionExtensionsTest, RandomPicksComeFromTheListAndEmptyOnesGiveTheDefault) {
    EXPECT_EQ(GetRandom(std::vector<int>{}), 0);
    EXPECT_EQ(GetRandom(std::vector<int>{9}), 9);
    std::set<int> seen;
    // With even draws, the chance that one of three values stays unseen in a hundred tries is
    // about 3 * (2/3)^100, far too small to make the check flaky.
    for (int draw = 0; draw < 100; ++draw) {
        seen.insert(GetRandom(std::array<int, 3>{1, 2, 3}));
    }
    EXPECT_THAT(seen, ElementsAre(1, 2, 3));

    std::vector<int> items{1, 2, 3};
    const int popped = PopRandom(items);
    EXPECT_EQ(items.size(), 2u);
    // The three values are distinct, so a count of zero shows that the returned element is the one
    // that left the list.
    EXPECT_EQ(std::ranges::count(items, popped), 0);
    std::vector<std::string> none;
    EXPECT_EQ(PopRandom(none), "");
}

TEST_F(CollectionExtensionsTest, PopsOutsideTheListChangeNothing) {
    std::vector<int> items{1, 2, 3};
    // -1 and 3 sit just outside the valid indexes 0 to 2. The list holds no 0, so the result can't
    // be mistaken for a real element.
    EXPECT_EQ(PopAt(items, -1), 0);
    EXPECT_EQ(PopAt(items, 3), 0);
    EXPECT_THAT(items, ElementsAre(1, 2, 3));
    // From here each pop works on what the last one left: {1, 2, 3} becomes {1, 3}, then {3}, then
    // empty, so the second PopLast and GetFirst both meet an empty list and give 0.
    EXPECT_EQ(PopAt(items, 1), 2);
    EXPECT_EQ(PopFirst(items), 1);
    EXPECT_EQ(PopLast(items), 3);
    EXPECT_EQ(PopLast(items), 0);
    EXPECT_EQ(GetFirst(items), 0);
    EXPECT_EQ(GetLast(std::vector<int>{4, 5}), 5);
}

TEST_F(CollectionExtensionsTest, PositionsWindowsAndAverages) {
    // A std::list has no index operator, so positions have to be found by walking. The value 2
    // stands at 1 and 3, and the search reports the first.
    const std::list<int> numbers{1, 2, 3, 2, 5};
    EXPECT_EQ(GetIndexOf(numbers, 2), 1);
    EXPECT_EQ(GetIndexOf(numbers, 7), -1);
    EXPECT_TRUE(Contains(numbers, 5));

    EXPECT_THAT(TakeLast(numbers, 2), ElementsAre(2, 5));
    // A window larger than the list is cut to the whole list, and only a negative count is an
    // error.
    EXPECT_EQ(TakeLast(numbers, 9).size(), 5u);
    EXPECT_TRUE(TakeLast(numbers, 0).empty());
    EXPECT_THROW(TakeLast(numbers, -1), std::out_of_range);

    EXPECT_FLOAT_EQ(GetAverage(std::vector<float>{1, 2, 4}), 2.3333333f);
    EXPECT_EQ(GetMaxValue(numbers), 5);
    EXPECT_EQ(GetElementAt(numbers, 4), 5);
    EXPECT_EQ(GetElementAt(std::vector<int>{7, 8}, 1), 8);
    EXPECT_THROW(GetElementAt(numbers, 5), std::out_of_range);
    EXPECT_THROW(GetElementAt(numbers, -1), std::out_of_range);
    EXPECT_EQ(GetFirstOrDefault(std::list<int>{}), 0);
    EXPECT_EQ(GetFirstOrDefault(numbers), 1);
}

TEST_F(CollectionExtensionsTest, EmptySequencesHaveNoMaximumOrAverage) {
    const std::vector<int> none;
    try {
        // The two messages differ in the case of "Elements", and StartsWith compares case, so they
        // can't be merged without changing this test. FAIL is reached only when nothing was
        // thrown.
        GetMaxValue(none);
        FAIL();
    } catch (const std::runtime_error& error) {
        EXPECT_THAT(error.what(), ::testing::StartsWith("No Elements in "));
    }
    try {
        GetAverage(std::vector<float>{});
        FAIL();
    } catch (const std::runtime_error& error) {
        EXPECT_THAT(error.what(), ::testing::StartsWith("No elements in "));
    }
}

TEST_F(CollectionExtensionsTest, AShuffleKeepsEveryElementAndLeavesTheSource) {
    const std::vector<int> source{1, 2, 3, 4, 5, 6};
    const std::vector<int> shuffled = RandomShuffle(source);
    // A shuffle may happen to return the original order, so only the set of elements is checked
    // here; the source is compared in exact order to show it was not touched.
    EXPECT_THAT(shuffled, UnorderedElementsAre(1, 2, 3, 4, 5, 6));
    EXPECT_THAT(source, ElementsAre(1, 2, 3, 4, 5, 6));
    EXPECT_THAT(RandomShuffle(std::vector<int>{4}), ElementsAre(4));
    EXPECT_TRUE(RandomShuffle(std::vector<int>{}).empty());
}

TEST_F(CollectionExtensionsTest, SmallHelpersOverTheStandardLibrary) {
    // The null pointers are typed, since a bare nullptr would not say which container is meant.
    const std::vector<int>* missing = nullptr;
    const std::vector<int> empty;
    EXPECT_TRUE(IsNullOrEmpty(missing));
    EXPECT_TRUE(IsNullOrEmpty(&empty));
    const std::map<int, int>* noMap = nullptr;
    EXPECT_TRUE(IsNullOrEmpty(noMap));

    std::vector<std::pair<int, std::string>> visited;
    ForEach(std::vector<std::string>{"a", "b"},
            [&visited](int index, const std::string& item) { visited.emplace_back(index, item); });
    EXPECT_EQ(visited, (std::vector<std::pair<int, std::string>>{{0, "a"}, {1, "b"}}));

    std::vector<int> target{1};
    AddRange(target, std::list<int>{2, 3});
    EXPECT_THAT(target, ElementsAre(1, 2, 3));

    const std::map<std::string, int> prices{{"gun", 3}};
    EXPECT_EQ(GetValueOrDefault(prices, "gun"), 3);
    // The map is const, so looking up a missing key can't insert one as operator[] would.
    EXPECT_EQ(GetValueOrDefault(prices, "axe"), 0);
    EXPECT_EQ(CreateArray(prices), (std::vector<std::pair<std::string, int>>{{"gun", 3}}));

    EXPECT_THAT(CreateList(CreateSequence(7, 3)), ElementsAre(7, 7, 7));
    // The bad count throws from CreateSequence itself, with nobody walking the sequence.
    EXPECT_THROW(CreateSequence(7, -1), std::out_of_range);

    int value = 1;
    std::vector<int*> pointers;
    // The null is dropped and the address of value is kept, which leaves one pointer in the vector
    // and none in the set.
    AddIfNotNull(pointers, static_cast<int*>(nullptr));
    AddIfNotNull(pointers, &value);
    std::set<int*> set;
    AddIfNotNull(set, static_cast<int*>(nullptr));
    EXPECT_EQ(pointers.size(), 1u);
    EXPECT_TRUE(set.empty());
}

}  // namespace
}  // namespace rotfang
