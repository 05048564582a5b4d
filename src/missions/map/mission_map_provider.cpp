/*
 * Lays out a mission's rooms in one list and tracks the player's place on it. The constructor
 * builds the whole road, and ProgressRoomIndex then moves one room at a time while counting down
 * the current tier. For boss 2 the road is Start at 0, regular rooms 1 to 8, a challenge at 9,
 * regular rooms 10 to 19 and the boss at 20.
 */
#include "missions/map/mission_map_provider.hpp"

#include "engine/core/random.hpp"
#include "toolkit/core/safe_invoke.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace rotfang {

MissionMapProvider::MissionMapProvider(int bossNumber, Random& random) : _boss(bossNumber - 1) {
    if (_boss < 0 || _boss >= static_cast<int>(RoomsPerBossPerDifficulty.size())) {
        throw std::out_of_range(fmt::format("A mission map is made for boss 1 to 3, not {}", bossNumber));
    }
    std::vector<RoomType> challenges(std::begin(ChallengeRoomTypes), std::end(ChallengeRoomTypes));
    // Shuffling first and taking kinds by tier means that no challenge kind comes twice on one
    // road.
    random.Shuffle(std::span(challenges));

    _rooms.push_back({RoomType::Start, RoomData::DoorType::Regular});
    for (int tier = 0; tier < Tiers; ++tier) {
        const int regularRooms = RoomsPerBossPerDifficulty[_boss][tier];
        // The extra one is the closing challenge or boss room, so 8 regular rooms make a tier of
        // 9.
        _roomsPerDifficulty[tier] = regularRooms + 1;
        if (regularRooms == 0) {
            break;
        }
        for (int i = 0; i < regularRooms; ++i) {
            // The door before a challenge or boss room looks like a star doorway.
            const bool last = i == regularRooms - 1;
            _rooms.push_back({RoomType::Regular, last ? RoomData::DoorType::StarRoom : RoomData::DoorType::Regular});
        }
        if (tier == _boss) {
            break;
        }
        _challengeRoomIndexes.push_back(RoomCount());
        _rooms.push_back({challenges[tier], RoomData::DoorType::Regular});
    }
    // The boss room's index joins the challenge indexes, so for boss 2 they are 9 and 20.
    _challengeRoomIndexes.push_back(RoomCount());
    _rooms.push_back({RoomType::Boss, RoomData::DoorType::Exit});
    RemainingRoomsForCurrentDifficulty = _roomsPerDifficulty[0];
}

const RoomData& MissionMapProvider::GetRoomByIndex(int index) const {
    if (index < 0 || index >= RoomCount()) {
        throw std::out_of_range(fmt::format("Room {} is off a map of {} rooms", index, RoomCount()));
    }
    return _rooms[index];
}

void MissionMapProvider::ProgressRoomIndex() {
    // The boss room is the end of the road; further calls change nothing.
    if (CurrentRoomIndex >= RoomCount() - 1) {
        return;
    }
    const RoomType left = _rooms[CurrentRoomIndex].type;
    ++CurrentRoomIndex;
    // The Start room counts towards no tier.
    if (left == RoomType::Start) {
        return;
    }
    // A tier of 9 opens the next one as its ninth room is left.
    if (--RemainingRoomsForCurrentDifficulty >= 1) {
        return;
    }
    if (_currentDifficulty != _boss) {
        ++_currentDifficulty;
        RemainingRoomsForCurrentDifficulty = _roomsPerDifficulty[_currentDifficulty];
        // Tier and countdown are already updated when listeners hear of it.
        SafeInvoke(DifficultyRaised, _currentDifficulty + 1);
    }
}

float MissionMapProvider::MissionCompletionRatio() const {
    // Stays below 1 even in the boss room: 20 / 21 for boss 2.
    return static_cast<float>(CurrentRoomIndex) / static_cast<float>(RoomCount());
}

float MissionMapProvider::CurrentDifficultyCompletionRatio() const {
    if (RemainingRoomsForCurrentDifficulty == 0) {
        return 1;
    }
    const float total = static_cast<float>(_roomsPerDifficulty[_currentDifficulty]);
    return (total - static_cast<float>(RemainingRoomsForCurrentDifficulty)) / total;
}

}  // namespace rotfang
