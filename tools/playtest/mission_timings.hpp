#pragma once

#include "engine/render/renderer.hpp"

#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

namespace rotfang::playtest {

/// Measures a mission as it is played: how long each change of room takes, how many objects and how much
/// memory each room leaves, and, when frames are drawn, how long the frames of each room take once the
/// cover has lifted, with the processor time of all threads and the draws and vertices a frame. It prints one line a
/// room and a summary to the error stream, so that the closing JSON line stays the last line of the output.
class MissionTimings {
public:
    /// Starts timing one frame.
    void BeginFrame();
    /// Ends the frame begun last. `room` is the room standing after it, `roomIndex` the mission's count of
    /// rooms, `covered` whether the loading cover was up, and `drawn` what the renderer drew, if it did.
    void EndFrame(const void* room, int roomIndex, bool covered, const RenderStats* drawn);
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
        double processorMsTotal = 0;
        double drawsTotal = 0;
        double verticesTotal = 0;
        int frames = 0;
    };

    void CloseRoom();

    /// User and system time of every thread of the process, in milliseconds.
    static double ProcessorMs();

    std::chrono::steady_clock::time_point _frameStart;
    double _frameProcessorStart = 0;
    std::chrono::steady_clock::time_point _missionStart = std::chrono::steady_clock::now();
    const void* _roomShown = nullptr;
    int _roomIndex = -1;
    Room _room;
    std::vector<Room> _rooms;
};

}  // namespace rotfang::playtest
