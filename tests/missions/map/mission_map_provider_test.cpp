/*
 * Checks the list of rooms laid out for a boss number and how the difficulty tier follows the
 * player along it. One test spells the whole list as letters through Road, one walks a map from
 * start to boss with ProgressRoomIndex, and one tries many seeds to see which challenge rooms are
 * drawn.
 */
#include "missions/map/mission_map_provider.hpp"

#include "engine/core/random.hpp"

#include <gmock/gmock.h>

#include <fmt/format.h>

#include <set>

namespace rotfang {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

/// The map's road in letters: S start, R regular, X challenge, B boss; a star doorway is written *.
std::string Road(const MissionMapProvider& map) {
    std::string road;
    for (const RoomData& room : map.Rooms()) {
        switch (room.type) {
            case RoomType::Start:
                road += 'S';
                break;
            case RoomType::Regular:
                road += 'R';
                break;
            case RoomType::Boss:
                road += 'B';
                break;
            default:
                road += IsStarRoom(room.type) ? 'X' : '?';
        }
        // The star follows the letter of the room whose upper door it is, so R*X is a regular room
        // whose door leads to a challenge.
        if (room.upDoorType == RoomData::DoorType::StarRoom) {
            road += '*';
        }
    }
    return road;
}

TEST(MissionMapProviderTest, EachBossHasItsRoad) {
    struct Case {
        int boss;
        std::string road;
        std::vector<int> challengeRooms;
    };
    const std::string r6 = "RRRRRR*";
    const std::string r8 = "RRRRRRRR*";
    const std::string r10 = "RRRRRRRRRR*";
    // Indexes count the S as 0. For boss 2 the eight R are 1 to 8, X is 9, the ten R are 10 to 19
    // and B is 20, so the boss room is listed among the challenge indexes too.
    for (const Case& c : {Case{1, "S" + r10 + "B", {11}}, Case{2, "S" + fmt::format("{}X{}B", r8, r10), {9, 20}},
                          Case{3, "S" + fmt::format("{}X{}X{}B", r6, r8, r10), {7, 16, 27}}}) {
        SCOPED_TRACE(fmt::format("boss {}", c.boss));
        Random random(7);
        const MissionMapProvider map(c.boss, random);
        EXPECT_EQ(Road(map), c.road);
        EXPECT_THAT(map.ChallengeRoomIndexes(), ElementsAreArray(c.challengeRooms));
        EXPECT_EQ(map.GetRoomByIndex(map.RoomCount() - 1).upDoorType, RoomData::DoorType::Exit);
        EXPECT_EQ(map.CurrentDifficulty(), 1);
        EXPECT_EQ(map.RemainingRooms(), map.RoomCount() - 1);
    }
}

TEST(MissionMapProviderTest, LeavingATiersClosingRoomRaisesTheTier) {
    for (int boss : {1, 2, 3}) {
        SCOPED_TRACE(fmt::format("boss {}", boss));
        Random random(3);
        MissionMapProvider map(boss, random);
        std::vector<std::pair<int, int>> raises;  // (room entered, new tier)
        // The listener reads the index while the event is raised, so the pairs below hold only if
        // the index moves before the tier is announced: leaving room 9 must give 10 with tier 2.
        map.DifficultyRaised.Add([&](int tier) { raises.emplace_back(map.CurrentRoomIndex, tier); });
        EXPECT_FLOAT_EQ(map.CurrentDifficultyCompletionRatio(), 0);
        while (map.RemainingRooms() > 0) {
            map.ProgressRoomIndex();
        }
        // This count still includes the boss room the player stands in, while RemainingRooms has
        // reached 0.
        EXPECT_EQ(map.RemainingRoomsForCurrentDifficulty, 1);
        EXPECT_EQ(map.CurrentDifficulty(), boss);
        // On the boss room nothing moves any more.
        map.ProgressRoomIndex();
        EXPECT_EQ(map.CurrentRoomIndex, map.RoomCount() - 1);
        // For boss 1 that is 11 / 12: the ratio stays below 1 even in the last room.
        EXPECT_FLOAT_EQ(map.MissionCompletionRatio(),
                        static_cast<float>(map.RoomCount() - 1) / static_cast<float>(map.RoomCount()));
        if (boss == 1) {
            EXPECT_TRUE(raises.empty());
        } else if (boss == 2) {
            EXPECT_THAT(raises, ElementsAre(std::pair{10, 2}));
        } else {
            EXPECT_THAT(raises, ElementsAre(std::pair{8, 2}, std::pair{17, 3}));
        }
    }
}

TEST(MissionMapProviderTest, ChallengeKindsNeverRepeatAndARoomOffTheMapThrows) {
    std::set<RoomType> seen;
    // A map for boss 3 draws two challenge rooms, at 7 and 16. Thirty seeds must be enough for
    // three different kinds to turn up in the first of them.
    for (std::uint64_t seed = 1; seed <= 30; ++seed) {
        Random random(seed);
        const MissionMapProvider map(3, random);
        const RoomType first = map.GetRoomByIndex(7).type;
        const RoomType second = map.GetRoomByIndex(16).type;
        EXPECT_NE(first, second);
        seen.insert(first);
        EXPECT_THROW(static_cast<void>(map.GetRoomByIndex(map.RoomCount())), std::out_of_range);
    }
    EXPECT_EQ(seen.size(), 3u);
    Random random(1);
    EXPECT_THROW(MissionMapProvider(4, random), std::out_of_range);
}

}  // namespace
}  // namespace rotfang
