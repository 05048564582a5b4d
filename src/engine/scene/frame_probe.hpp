#pragma once

#include "engine/core/frame_events.hpp"
#include "engine/scene/application.hpp"

#include <chrono>
#include <string>

namespace rotfang {

/// Watches one frame at a time from outside the application's step, so that a slow frame can be told
/// apart: by its split (the step, the drawing, what follows), by the processor time its thread and the
/// whole process got (a thread that got far less than the wall time was kept waiting, by the machine or
/// by the rasteriser's threads), by page faults and memory growth, and by the first-time work noted in
/// `FrameEvents`. Turning a probe on starts `FrameEvents` recording.
class FrameProbe {
public:
    /// What one frame did.
    struct Reading {
        /// When the frame began, in seconds of the system's monotonic clock (as `perf record -k
        /// CLOCK_MONOTONIC` stamps its samples), so that a profile can be cut to the frame.
        double startSeconds = 0;
        double wallMs = 0;
        FrameSplit split;
        double threadCpuMs = 0;
        double processCpuMs = 0;
        long minorFaults = 0;
        long majorFaults = 0;
        double residentGrowthMb = 0;
        FrameEvents::Tally events;

        /// One line: "112.0 ms at 5012.345 s: step 9.1, draw 80.2, after 0.3; ...", with `extra` after the
        /// split.
        std::string Describe(const std::string& extra = {}) const;
    };

    FrameProbe();
    ~FrameProbe();
    FrameProbe(const FrameProbe&) = delete;
    FrameProbe& operator=(const FrameProbe&) = delete;

    void Begin();
    /// Ends the frame begun last; `split` is the application's split of it.
    Reading End(const FrameSplit& split);

    /// The process's resident memory, in bytes; 0 where it can't be read.
    static std::size_t ResidentBytes();

private:
    std::chrono::steady_clock::time_point _start;
    double _threadCpuMs = 0;
    double _processCpuMs = 0;
    long _minorFaults = 0;
    long _majorFaults = 0;
    std::size_t _resident = 0;
};

}  // namespace rotfang
