/*
 * Tests a map addressed by two keys, whose entries are grouped by first key and walked in
 * insertion order. Set overwrites, Add refuses a pair that is present, and Get reads without
 * creating anything. Entries passed to Contains and Remove are matched by their two keys alone.
 * The pair key type is checked separately for equality and for its exact hash.
 */
#include "toolkit/collections/doubled_keyed_dictionary.hpp"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace rotfang {
namespace {

using Loot = DoubledKeyedDictionary<std::string, std::string, int>;

// Flattens the walk into tuples so that order, keys and values can be compared in one expectation.
std::vector<std::tuple<std::string, std::string, int>> Walk(const Loot& loot) {
    std::vector<std::tuple<std::string, std::string, int>> seen;
    for (const auto& [key1, key2, value] : loot) {
        seen.emplace_back(key1, key2, value);
    }
    return seen;
}

TEST(DoubledKeyedDictionaryTest, ValuesAreWalkedByFirstKeyInTheOrderTheyCame) {
    Loot loot;
    loot.Set("B", "y", 1);
    loot.Set("A", "x", 2);
    loot.Set("B", "x", 3);
    // Replaces the 1 stored for B and y without moving the entry, so the count stays at 3 and y
    // still comes before x.
    loot.Set("B", "y", 4);
    EXPECT_EQ(loot.Count(), 3);
    // B leads because it was set first, and its later x joins its group ahead of A. Sorted keys
    // would have put A first.
    EXPECT_EQ(Walk(loot),
              (std::vector<std::tuple<std::string, std::string, int>>{{"B", "y", 4}, {"B", "x", 3}, {"A", "x", 2}}));
    EXPECT_EQ(loot.Get("B", "x"), 3);
}

TEST(DoubledKeyedDictionaryTest, AMissingPairReadsAsDefaultAndAddsNothing) {
    Loot loot;
    EXPECT_EQ(loot.Get("A", "x"), 0);
    EXPECT_EQ(loot.FirstKeyCount(), 0);
    EXPECT_TRUE(Walk(loot).empty());
}

TEST(DoubledKeyedDictionaryTest, AddRefusesAPairThatIsThereAndRemovalKeepsTheInnerMap) {
    Loot loot;
    loot.Add({"D", "x", 5});
    EXPECT_EQ(loot.Get("D", "x"), 5);
    // The refused Add leaves the stored 5 as it was.
    EXPECT_THROW(loot.Add({"D", "x", 6}), std::invalid_argument);
    EXPECT_EQ(loot.Get("D", "x"), 5);
    // The 99 differs from the stored 5, which shows the value takes no part in the match.
    EXPECT_TRUE(loot.Contains({"D", "x", 99}));

    // The first key is unknown here, while on the next line the first key exists and only the
    // second is missing; both report false.
    EXPECT_FALSE(loot.Remove({"E", "x", 0}));
    EXPECT_FALSE(loot.Remove({"D", "y", 0}));
    EXPECT_TRUE(loot.Remove({"D", "x", 1}));
    EXPECT_EQ(loot.Count(), 0);
    // Removing the last pair under D leaves its empty inner map behind, so Count is 0 while
    // FirstKeyCount is still 1. Clear, further down, drops the first keys too.
    EXPECT_EQ(loot.FirstKeyCount(), 1);

    loot.Set("D", "a", 1);
    loot.Set("D", "b", 2);
    loot.Set("D", "c", 3);
    // Taking out the first entry must not disturb the rest: c is still found by key and b becomes
    // the start of the walk.
    loot.Remove({"D", "a", 0});
    EXPECT_EQ(loot.Get("D", "c"), 3);
    EXPECT_EQ(Walk(loot).front(), std::make_tuple(std::string("D"), std::string("b"), 2));

    loot.Clear();
    EXPECT_EQ(loot.FirstKeyCount(), 0);
}

TEST(DoubledKeyedDictionaryTest, PairKeysCompareByBothPartsAndHashInOrder) {
    using Key = DoubleDictionaryKey<int, int>;
    EXPECT_EQ((Key{1, 2}), (Key{1, 2}));
    EXPECT_EQ((Key{1, 2}).Hash(), (Key{1, 2}).Hash());
    EXPECT_NE((Key{1, 2}), (Key{2, 1}));
    // Pins the formula: 1 * 397 is 397, and 397 ^ 2 is 399.
    EXPECT_EQ((Key{1, 2}).Hash(), (1u * 397u) ^ 2u);
    // -1 turns into 0xFFFFFFFF as unsigned and the product wraps modulo 2^32, giving 4294966899;
    // the xor with 0 changes nothing.
    EXPECT_EQ((Key{-1, 0}).Hash(), 0xFFFFFFFFu * 397u);
}

}  // namespace
}  // namespace rotfang
