#pragma once

#include "engine/core/event.hpp"
#include "missions/rooms/room_type.hpp"

#include <array>
#include <span>
#include <vector>

namespace rotfang {

class Random;

/// The whole road of one mission, decided at its start: a Start room, runs of regular rooms in difficulty
/// tiers, a challenge room closing each tier but the last, and the boss room. It follows the player along
/// the road and tells when the tier rises.
class MissionMapProvider {
public:
    static constexpr RoomType ChallengeRoomTypes[] = {RoomType::Infestation, RoomType::Sewer, RoomType::MegaZombies};
    static constexpr int Tiers = 3;
    /// Regular rooms of each tier, by boss: the later the boss, the longer the road.
    static constexpr std::array<std::array<int, Tiers>, 3> RoomsPerBossPerDifficulty{
        {{10, 0, 0}, {8, 10, 0}, {6, 8, 10}}};

    /// A map for the boss numbered from 1 to 3; the challenge kinds are drawn from the generator.
    MissionMapProvider(int bossNumber, Random& random);

    /// Throws `std::out_of_range` off the map.
    const RoomData& GetRoomByIndex(int index) const;
    const RoomData& GetCurrentRoom() const { return GetRoomByIndex(CurrentRoomIndex); }
    /// Steps into the next room; leaving a tier's closing room opens the next tier.
    void ProgressRoomIndex();

    int RoomCount() const { return static_cast<int>(_rooms.size()); }
    int RemainingRooms() const { return RoomCount() - 1 - CurrentRoomIndex; }
    /// The tier, from 1.
    int CurrentDifficulty() const { return _currentDifficulty + 1; }
    int Boss() const { return _boss + 1; }
    float MissionCompletionRatio() const;
    /// 0 on a tier's first room, rising towards 1 as its closing room nears.
    float CurrentDifficultyCompletionRatio() const;
    std::span<const int> ChallengeRoomIndexes() const { return _challengeRoomIndexes; }
    std::span<const RoomData> Rooms() const { return _rooms; }

    /// Raised with the new tier, from 1.
    Event<int> DifficultyRaised;

    int CurrentRoomIndex = 0;
    int RemainingRoomsForCurrentDifficulty = 0;

private:
    std::array<int, Tiers> _roomsPerDifficulty{};
    std::vector<RoomData> _rooms;
    std::vector<int> _challengeRoomIndexes;
    int _currentDifficulty = 0;
    int _boss = 0;
};

}  // namespace rotfang
