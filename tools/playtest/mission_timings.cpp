#include "tools/playtest/mission_timings.hpp"

#include "engine/scene/application.hpp"
#include "engine/scene/scene.hpp"

#include <fmt/format.h>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>

namespace rotfang::playtest {

namespace {

constexpr double BytesPerMegabyte = 1024.0 * 1024.0;

std::size_t CountObjects(const SceneObject& object) {
    std::size_t count = 1;
    for (const auto& child : object.Children()) {
        count += CountObjects(*child);
    }
    return count;
}

double Milliseconds(std::chrono::steady_clock::duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

}  // namespace

std::size_t MissionTimings::ResidentBytes() {
    // The second field of statm is the resident set, in pages.
    std::ifstream statm("/proc/self/statm");
    std::size_t size = 0;
    std::size_t resident = 0;
    if (!(statm >> size >> resident)) {
        return 0;
    }
    return resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

std::size_t MissionTimings::ObjectCount() {
    std::size_t count = 0;
    for (const Scene* scene : Scenes().LoadedScenes()) {
        for (const auto& root : scene->Roots()) {
            count += CountObjects(*root);
        }
    }
    return count;
}

double MissionTimings::ProcessorMs() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval& time) {
        return static_cast<double>(time.tv_sec) * 1000.0 + static_cast<double>(time.tv_usec) / 1000.0;
    };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

void MissionTimings::BeginFrame() {
    _frameStart = std::chrono::steady_clock::now();
    _frameProcessorStart = ProcessorMs();
}

void MissionTimings::EndFrame(const void* room, int roomIndex, bool covered, const RenderStats* drawn) {
    const double ms = Milliseconds(std::chrono::steady_clock::now() - _frameStart);
    const double processorMs = ProcessorMs() - _frameProcessorStart;
    if (room == nullptr) {
        return;
    }
    // The mission counts the next room on as the cover comes down; the room is built once it is down.
    if (room != _roomShown) {
        // The frame that built the new room is its change; it is not one of its frames.
        if (_roomIndex >= 0) {
            CloseRoom();
        }
        _roomShown = room;
        _roomIndex = roomIndex;
        _room = {.index = roomIndex, .changeMs = ms};
        return;
    }
    if (covered) {
        return;
    }
    _room.frameMsTotal += ms;
    _room.worstFrameMs = std::max(_room.worstFrameMs, ms);
    _room.processorMsTotal += processorMs;
    if (drawn != nullptr) {
        _room.drawsTotal += drawn->drawCalls;
        _room.verticesTotal += static_cast<double>(drawn->vertices);
    }
    _room.frames++;
}

void MissionTimings::CloseRoom() {
    const double frames = std::max(_room.frames, 1);
    fmt::print(stderr,
               "timings: room {:2}: changed in {:6.2f} ms; {:5} objects, {:6.1f} MB resident; frames {:6.2f} ms "
               "mean, {:6.2f} ms worst over {}; {:6.2f} ms of processor time, {:5.0f} draws, {:6.0f} vertices a "
               "frame\n",
               _room.index, _room.changeMs, ObjectCount(), static_cast<double>(ResidentBytes()) / BytesPerMegabyte,
               _room.frameMsTotal / frames, _room.worstFrameMs, _room.frames, _room.processorMsTotal / frames,
               _room.drawsTotal / frames, _room.verticesTotal / frames);
    _rooms.push_back(_room);
}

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
        total += room.frameMsTotal;
        processor += room.processorMsTotal;
        frames += room.frames;
    }
    const double wall = Milliseconds(std::chrono::steady_clock::now() - _missionStart) / 1000;
    fmt::print(stderr,
               "timings: {} rooms in {:.1f} s of play and {:.2f} s of wall time ({:.0f}x real time); slowest change "
               "of room {:.2f} ms; frames {:.2f} ms mean, {:.2f} ms worst, {:.2f} ms of processor time\n",
               _rooms.size(), gameSeconds, wall, wall > 0 ? gameSeconds / wall : 0.0, worstChange,
               frames > 0 ? total / frames : 0.0, worstFrame, frames > 0 ? processor / frames : 0.0);
}

}  // namespace rotfang::playtest
