#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

namespace rotfang::playtest {

/// Measures a mission as it is played: how long each change of room takes, how many objects and how much
/// memory each room leaves, and, when frames are drawn, how long the frames of each room take once the
/// cover has lifted. It prints one line a room and a summary to the error stream, so that the closing JSON
/// line stays the last line of the output.
class MissionTimings {
public:
    /// Starts timing one frame.
    void BeginFrame();
    /// Ends the frame begun last. `room` is the room standing after it, `roomIndex` the mission's count of
    /// rooms, and `covered` whether the loading cover was up.
    void EndFrame(const void* room, int roomIndex, bool covered);
    /// Prints the last room's line and the summary of the whole mission.
    void Finish(double gameSeconds);

    /// The process's resident memory, in bytes; 0 where it can't be read.
    static std::size_t ResidentBytes();
    /// Every object of every loaded scene, children included.
    static std::size_t ObjectCount();

private:
    struct Room {
        int index = 0;
        double changeMs = 0;
        double frameMsTotal = 0;
        double worstFrameMs = 0;
        int frames = 0;
    };

    void CloseRoom();

    std::chrono::steady_clock::time_point _frameStart;
    std::chrono::steady_clock::time_point _missionStart = std::chrono::steady_clock::now();
    const void* _roomShown = nullptr;
    int _roomIndex = -1;
    Room _room;
    std::vector<Room> _rooms;
};

}  // namespace rotfang::playtest
