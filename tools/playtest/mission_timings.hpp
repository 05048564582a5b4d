#pragma once

#include "engine/render/renderer.hpp"
#include "engine/scene/frame_probe.hpp"

#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

namespace rotfang::playtest {

/// Measures a mission as it is played: how long each change of room takes, how many objects and how much
/// memory each room leaves, and, when frames are drawn, how long the frames of each room take once the
/// cover has lifted, with the processor time of all threads and the draws and vertices a frame. It prints one line a
/// room and a summary to the error stream, so that the closing JSON line stays the last line of the output; and one
/// line for each frame over `SlowFrameMs` once the cover has lifted, or that read an asset, built a shader program,
/// synthesised a sound or rasterised a picture then, telling what happened in it (see `FrameProbe`); and a line each
/// time the cover lifts or comes down, with the time on the clock the frames are stamped with, so that work seen from
/// outside the game (a profile, code the software renderer builds) can be told to be under the cover or not. A
/// room's time of play runs from its cover lifting to the next room's or, in a won mission's last room, to the exit
/// door; the wait after the door, while the loot left about flies to the player, is told apart.
class MissionTimings {
public:
    static constexpr double SlowFrameMs = 50;

    /// Starts timing one frame.
    void BeginFrame();
    /// Ends the frame begun last. `room` is the room standing after it, `roomIndex` the mission's count of
    /// rooms, `covered` whether the loading cover was up, and `playOver` whether the player has gone through
    /// the exit door (or the mission has ended); `split` is how the application spent it, and `drawing` what the
    /// renderer adds to that ("gather 2.1, frame end 9.0, finish 30.2"); `drawn` is what the renderer drew, if it did.
    void EndFrame(const void* room, int roomIndex, bool covered, bool playOver, const FrameSplit& split,
                  const std::string& drawing, const RenderStats* drawn);
    /// Prints the last room's line and the summary of the whole mission.
    void Finish(double gameSeconds);
    /// Ends a frame after the mission has ended (its closing screens), which counts in no room: it is printed
    /// as the frames of play are, and otherwise left out of the figures.
    void EndFrameAfterMission(bool covered, const FrameSplit& split, const std::string& drawing);

    /// Every object of every loaded scene, children included.
    static std::size_t ObjectCount();

private:
    struct Room {
        int index = 0;
        double changeMs = 0;
        double frameMsTotal = 0;
        double worstFrameMs = 0;
        double processorMsTotal = 0;
        /// The game's own thread: its step, its drawing (what it hands the renderer) and its processor time.
        double stepMsTotal = 0;
        double drawMsTotal = 0;
        double threadMsTotal = 0;
        double gatherMsTotal = 0;
        double frameEndMsTotal = 0;
        double drawsTotal = 0;
        double verticesTotal = 0;
        int frames = 0;
        /// Of `frames`, those after the one in which the play was over.
        int endFrames = 0;
        bool playOver = false;
        int slowFrames = 0;
    };

    void CloseRoom();
    /// Prints the frame if it was slow or did first-time work the cover should have done.
    static void PrintIfUnwarmed(const std::string& where, const FrameProbe::Reading& reading,
                                const std::string& drawing);
    /// Prints a line when the cover has lifted or come down since the last frame.
    void NoteCover(bool covered, double atSeconds);

    FrameProbe _probe;
    std::chrono::steady_clock::time_point _missionStart = std::chrono::steady_clock::now();
    const void* _roomShown = nullptr;
    int _roomIndex = -1;
    Room _room;
    std::vector<Room> _rooms;
    bool _covered = true;
    int _framesAfterMission = 0;
};

}  // namespace rotfang::playtest
