/*
 * Covers three fixed-size containers: a ring written at a moving position, a pair of buffers whose
 * read and write sides swap, and an array indexed by an enum. The ring separates its size, which
 * bounds the indexer, from its count, which bounds iteration. In the double buffer a written value
 * becomes readable through the indexer only after SwapBuffers.
 */
#include "toolkit/collections/circular_array.hpp"
#include "toolkit/collections/enum_dictionary.hpp"
#include "toolkit/collections/primitive_double_buffer.hpp"

#include <gmock/gmock.h>

#include <vector>

namespace rotfang {
namespace {

using ::testing::ElementsAre;

// Turns a thrown std::out_of_range into its text so that messages can be compared directly.
// Exceptions of other types pass through and fail the test.
std::string MessageOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const std::out_of_range& error) {
        return error.what();
    }
    return "nothing thrown";
}

TEST(CircularArrayTest, CountsWhatWasWrittenUntilTheRingWraps) {
    CircularArray<int> ring(3);
    // Writing does not move the position. Each write goes to the current slot and Next steps on,
    // so the two calls belong together.
    ring.SetValue(10);
    ring.Next();
    ring.SetCurrentValue(11);
    ring.Next();
    EXPECT_EQ(ring.Count(), 2);
    EXPECT_THAT(std::vector<int>(ring.begin(), ring.end()), ElementsAre(10, 11));
    // Walked a second time to show that iterating uses nothing up.
    EXPECT_THAT(std::vector<int>(ring.begin(), ring.end()), ElementsAre(10, 11));
    // Slot 2 has not been written and lies beyond the count, yet it is within the size, so it
    // reads as 0.
    EXPECT_EQ(ring[2], 0);

    ring.SetValue(12);
    ring.Next();
    EXPECT_EQ(ring.Count(), 3);
    // Three steps have brought the position back to slot 0, so 13 replaces 10. Iteration goes by
    // slot and not by age, hence 13, 11, 12.
    ring.SetValue(13);
    ring.Next();
    EXPECT_EQ(ring.Count(), 3);
    EXPECT_THAT(std::vector<int>(ring.begin(), ring.end()), ElementsAre(13, 11, 12));

    ring.Clear();
    EXPECT_EQ(ring.Count(), 0);
    EXPECT_EQ(ring.begin(), ring.end());
    // Clear resets the count but leaves the slots filled, so the old 11 can still be read by
    // index.
    EXPECT_EQ(ring[1], 11);

    ring.SetAll(7);
    EXPECT_EQ(ring.Count(), 3);
    EXPECT_EQ(ring.CurrentValue(), 7);
}

TEST(CircularArrayTest, TheIndexerTestsAgainstTheSizeAndARingNeedsASlot) {
    CircularArray<int> ring(3);
    // Nothing has been written to this ring, so the limit being tested is its size of 3 and not
    // its count.
    EXPECT_EQ(MessageOf([&ring] { ring[-1]; }), "Indexer cannot be less than 0.");
    EXPECT_EQ(MessageOf([&ring] { ring[3]; }),
              "Indexer cannot be greater than or equal to the number of items in the collection.");
    EXPECT_EQ(MessageOf([] { CircularArray<int>(0); }), "numItems can't be negative or 0.");
    EXPECT_EQ(MessageOf([] { CircularArray<int>(-2); }), "numItems can't be negative or 0.");
}

TEST(PrimitiveDoubleBufferTest, AWriteIsReadOnlyAfterASwap) {
    PrimitiveDoubleBuffer<float> buffer(2);
    buffer.Set(0, 5);
    EXPECT_EQ(buffer[0], 0);
    EXPECT_EQ(buffer.GetWriteValue(0), 5);
    buffer.SwapBuffers();
    EXPECT_EQ(buffer[0], 5);
    // The swap exchanges the sides without copying: the write side is now the former read side,
    // still holding 0.
    EXPECT_EQ(buffer.GetWriteValue(0), 0);
}

enum class Lane { Left, Middle, Right };

TEST(EnumDictionaryTest, HoldsASlotPerMember) {
    EnumDictionary<Lane, int> lanes;
    // The extra parentheses keep the macro from splitting its arguments at the comma in the
    // template list.
    EXPECT_EQ((EnumDictionary<Lane, int>::Length), 3);
    lanes[Lane::Right] = 4;
    // The enum and the integer index reach the same slot, as Right has the value 2.
    EXPECT_EQ(lanes[2], 4);
    EXPECT_EQ(lanes[0], 0);
    EXPECT_THROW(lanes[3], std::out_of_range);
}

}  // namespace
}  // namespace rotfang
