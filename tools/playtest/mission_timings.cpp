/*
 * Turns per-frame probe readings into per-room totals, which are printed to the error stream as
 * each room gives way to the next and again in a closing summary. Each frame is bracketed by a
 * begin and one of the two end calls. During play the end call adds the reading to the room being
 * gathered; after the mission it only checks the frame for slowness or late work. A new room
 * pointer closes the room before it, and the final call closes the last one, so the summary works
 * from the list of closed rooms.
 */
#include "tools/playtest/mission_timings.hpp"

#include "engine/scene/application.hpp"
#include "engine/scene/scene.hpp"

#include <fmt/format.h>

#include <algorithm>

namespace rotfang::playtest {

namespace {

constexpr double BytesPerMegabyte = 1024.0 * 1024.0;
/// Each frame the scripted player runs is this long in real time, however slow the game's clock.
constexpr double FrameSeconds = 1.0 / 60.0;

// Counts the object itself and then recurses, so a childless object gives 1 and a parent with two
// childless children gives 3.
std::size_t CountObjects(const SceneObject& object) {
    std::size_t count = 1;
    for (const auto& child : object.Children()) {
        count += CountObjects(*child);
    }
    return count;
}

// Converts to a floating-point count, so fractions of a millisecond survive.
double Milliseconds(std::chrono::steady_clock::duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

}  // namespace

std::size_t MissionTimings::ObjectCount() {
    std::size_t count = 0;
    for (const Scene* scene : Scenes().LoadedScenes()) {
        for (const auto& root : scene->Roots()) {
            count += CountObjects(*root);
        }
    }
    return count;
}

void MissionTimings::BeginFrame() {
    _probe.Begin();
}

void MissionTimings::EndFrame(const void* room, int roomIndex, bool covered, bool playOver, const FrameSplit& split,
                              const std::string& drawing, const RenderStats* drawn) {
    const FrameProbe::Reading reading = _probe.End(split);
    const double ms = reading.wallMs;
    // Comes before the early returns below, so a cover change is logged even on a frame that
    // counts in no room.
    NoteCover(covered, reading.startSeconds);
    if (room == nullptr) {
        return;
    }
    // The mission counts the next room on as the cover comes down; the room is built once it is down.
    if (room != _roomShown) {
        // The frame that built the new room is its change; it is not one of its frames.
        if (_roomIndex >= 0) {
            // Has to run before `_room` is overwritten, since it prints and stores the totals
            // gathered there.
            CloseRoom();
        }
        // The pointer serves only as an identity to compare; it is never followed.
        _roomShown = room;
        _roomIndex = roomIndex;
        // Fields not named here go back to their defaults, so the new room starts with zero totals
        // and `playOver` false.
        _room = {.index = roomIndex, .changeMs = ms};
        return;
    }
    if (covered) {
        return;
    }
    _room.frameMsTotal += ms;
    _room.worstFrameMs = std::max(_room.worstFrameMs, ms);
    _room.processorMsTotal += reading.processCpuMs;
    _room.stepMsTotal += reading.split.stepMs;
    _room.drawMsTotal += reading.split.drawMs;
    _room.threadMsTotal += reading.threadCpuMs;
    if (drawn != nullptr) {
        _room.drawsTotal += drawn->drawCalls;
        _room.verticesTotal += static_cast<double>(drawn->vertices);
        _room.gatherMsTotal += drawn->gatherMs;
        _room.frameEndMsTotal += drawn->frameEndMs;
    }
    _room.frames++;
    // Reads the flag left by the previous counted frame before the next line updates it, so the
    // frame in which play ends still counts as play. If play ends in frame 480 of 600, `endFrames`
    // comes to 120.
    _room.endFrames += _room.playOver ? 1 : 0;
    _room.playOver = playOver;
    _room.slowFrames += ms > SlowFrameMs ? 1 : 0;
    PrintIfUnwarmed(fmt::format("room {:2}, frame {}", _room.index, _room.frames), reading, drawing);
}

void MissionTimings::EndFrameAfterMission(bool covered, const FrameSplit& split, const std::string& drawing) {
    const FrameProbe::Reading reading = _probe.End(split);
    NoteCover(covered, reading.startSeconds);
    if (!covered) {
        PrintIfUnwarmed(fmt::format("after the mission, frame {}", ++_framesAfterMission), reading, drawing);
    }
}

void MissionTimings::PrintIfUnwarmed(const std::string& where, const FrameProbe::Reading& reading,
                                     const std::string& drawing) {
    // Reading an asset, building a program, synthesising a sound or rasterising a picture is work the cover
    // should have done.
    const bool unwarmed = reading.events.Count(FrameEvents::Kind::AssetRead) > 0 ||
                          reading.events.Count(FrameEvents::Kind::ProgramBuilt) > 0 ||
                          reading.events.Count(FrameEvents::Kind::SoundSynthesised) > 0 ||
                          reading.events.Count(FrameEvents::Kind::PictureMade) > 0;
    // A frame of exactly `SlowFrameMs` is not slow; a quick frame is still printed if it did any
    // first-time work.
    if (reading.wallMs > SlowFrameMs || unwarmed) {
        fmt::print(stderr, "timings: {} after the cover: {}\n", where, reading.Describe(drawing));
    }
}

void MissionTimings::NoteCover(bool covered, double atSeconds) {
    // `_covered` starts out true, so a covered first frame prints nothing and an uncovered one
    // prints "lifted".
    if (covered != _covered) {
        _covered = covered;
        fmt::print(stderr, "timings: the cover {} at {:.3f} s\n", covered ? "came down" : "lifted", atSeconds);
    }
}

void MissionTimings::CloseRoom() {
    // At least 1, so a room left without an uncovered frame prints means of 0 instead of dividing
    // by zero.
    const double frames = std::max(_room.frames, 1);
    // With 600 frames of which 120 are end frames, the line reads 8.0 s of play, then 2.0 s to the
    // mission's end.
    const std::string end =
        _room.endFrames > 0 ? fmt::format(", then {:.1f} s to the mission's end", _room.endFrames * FrameSeconds) : "";
    // The object count and resident memory are read at this moment, while the other figures were
    // gathered over the room's frames.
    fmt::print(stderr,
               "timings: room {:2}: {:.1f} s of play{}; changed in {:6.2f} ms; {:5} objects, {:6.1f} MB resident; "
               "frames {:6.2f} ms mean, {:6.2f} ms worst over {}, {} over {:.0f} ms; {:6.2f} ms of processor time, "
               "{:5.0f} draws, {:6.0f} vertices a frame; the game's thread {:5.2f} ms (step {:5.2f}, draw {:5.2f}, of "
               "it gathering {:4.2f} and ending the frame before {:5.2f})\n",
               _room.index, (_room.frames - _room.endFrames) * FrameSeconds, end, _room.changeMs, ObjectCount(),
               static_cast<double>(FrameProbe::ResidentBytes()) / BytesPerMegabyte, _room.frameMsTotal / frames,
               _room.worstFrameMs, _room.frames, _room.slowFrames, SlowFrameMs, _room.processorMsTotal / frames,
               _room.drawsTotal / frames, _room.verticesTotal / frames, _room.threadMsTotal / frames,
               _room.stepMsTotal / frames, _room.drawMsTotal / frames, _room.gatherMsTotal / frames,
               _room.frameEndMsTotal / frames);
    _rooms.push_back(_room);
}

// Meant to be called once: `_roomIndex` stays set, so another call would store the last room again
// and count its frames twice.
void MissionTimings::Finish(double gameSeconds) {
    if (_roomIndex >= 0) {
        CloseRoom();
    }
    double worstChange = 0;
    double worstFrame = 0;
    double total = 0;
    double processor = 0;
    int frames = 0;
    // The start room is built with the scene, so its change is the scene's loading.
    for (const Room& room : _rooms) {
        if (room.index > 0) {
            worstChange = std::max(worstChange, room.changeMs);
        }
        worstFrame = std::max(worstFrame, room.worstFrameMs);
        // Sums totals rather than averaging the rooms' means, so longer rooms weigh more: 100
        // frames of 10 ms and 300 of 20 ms give 17.5 ms, not 15.
        total += room.frameMsTotal;
        processor += room.processorMsTotal;
        frames += room.frames;
    }
    // Runs from this object's construction, so it also takes in covered frames and room changes,
    // which the frame means leave out.
    const double wall = Milliseconds(std::chrono::steady_clock::now() - _missionStart) / 1000;
    fmt::print(stderr,
               "timings: {} rooms in {:.1f} s of play and {:.2f} s of wall time ({:.0f}x real time); slowest change "
               "of room {:.2f} ms; frames {:.2f} ms mean, {:.2f} ms worst, {:.2f} ms of processor time\n",
               _rooms.size(), gameSeconds, wall, wall > 0 ? gameSeconds / wall : 0.0, worstChange,
               frames > 0 ? total / frames : 0.0, worstFrame, frames > 0 ? processor / frames : 0.0);
}

}  // namespace rotfang::playtest
