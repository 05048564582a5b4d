/*
 * Measures a frame as the difference between two sets of readings. `Begin` stores the processor
 * times, fault counts, resident size and clock, and `End` reads the same sources again and
 * subtracts. Each `Begin` overwrites the stored values, so the frames of one probe can't nest.
 * Both calls belong on the same thread, because one of the processor times is the calling thread's
 * own.
 */
#include "engine/scene/frame_probe.hpp"

#include <sys/resource.h>
#include <unistd.h>

#include <fstream>

namespace rotfang {

namespace {

constexpr double BytesPerMegabyte = 1024.0 * 1024.0;

// Adds the time spent in user code and in the kernel. A `timeval` of 1 s and 250000 µs gives 1000
// + 250 = 1250 ms.
double CpuMilliseconds(const rusage& usage) {
    const auto ms = [](const timeval& time) {
        return static_cast<double>(time.tv_sec) * 1000.0 + static_cast<double>(time.tv_usec) / 1000.0;
    };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

}  // namespace

std::string FrameProbe::Reading::Describe(const std::string& extra) const {
    std::string text = fmt::format("{:.1f} ms at {:.3f} s: step {:.1f}, draw {:.1f}, after {:.1f}", wallMs,
                                   startSeconds, split.stepMs, split.drawMs, split.afterMs);
    if (!extra.empty()) {
        text += ", " + extra;
    }
    text += fmt::format("; processor {:.1f} ms on the game's thread, {:.1f} ms in all", threadCpuMs, processCpuMs);
    // The parts from here on appear only when there is something to tell. With 120 minor and 3
    // major faults the text is "123 page faults (3 from disk)".
    if (minorFaults > 0 || majorFaults > 0) {
        text += fmt::format("; {} page faults ({} from disk)", minorFaults + majorFaults, majorFaults);
    }
    if (residentGrowthMb >= 0.1 || residentGrowthMb <= -0.1) {
        text += fmt::format("; resident {:+.1f} MB", residentGrowthMb);
    }
    if (!events.Empty()) {
        text += "; " + events.Describe();
    }
    return text;
}

FrameProbe::FrameProbe() {
    FrameEvents::SetRecording(true);
}

FrameProbe::~FrameProbe() {
    FrameEvents::SetRecording(false);
}

std::size_t FrameProbe::ResidentBytes() {
    // The second field of statm is the resident set, in pages.
    std::ifstream statm("/proc/self/statm");
    std::size_t size = 0;
    std::size_t resident = 0;
    if (!(statm >> size >> resident)) {
        return 0;
    }
    return resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

void FrameProbe::Begin() {
    // The tally is dropped, so that work noted between frames isn't counted in this one.
    FrameEvents::Take();
    rusage thread{};
    rusage process{};
    getrusage(RUSAGE_THREAD, &thread);
    getrusage(RUSAGE_SELF, &process);
    _threadCpuMs = CpuMilliseconds(thread);
    _processCpuMs = CpuMilliseconds(process);
    _minorFaults = process.ru_minflt;
    _majorFaults = process.ru_majflt;
    _resident = ResidentBytes();
    // The clock is read last here and before the other counters in `End`, which keeps the cost of
    // reading them out of the wall time.
    _start = std::chrono::steady_clock::now();
}

FrameProbe::Reading FrameProbe::End(const FrameSplit& split) {
    Reading reading;
    reading.startSeconds = std::chrono::duration<double>(_start.time_since_epoch()).count();
    reading.wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - _start).count();
    rusage thread{};
    rusage process{};
    getrusage(RUSAGE_THREAD, &thread);
    getrusage(RUSAGE_SELF, &process);
    reading.split = split;
    reading.threadCpuMs = CpuMilliseconds(thread) - _threadCpuMs;
    reading.processCpuMs = CpuMilliseconds(process) - _processCpuMs;
    reading.minorFaults = process.ru_minflt - _minorFaults;
    reading.majorFaults = process.ru_majflt - _majorFaults;
    // Both sizes become doubles before the subtraction, since unsigned ones would wrap when memory
    // shrinks: from 200 MB to 190 MB must give -10.
    reading.residentGrowthMb =
        (static_cast<double>(ResidentBytes()) - static_cast<double>(_resident)) / BytesPerMegabyte;
    reading.events = FrameEvents::Take();
    return reading;
}

}  // namespace rotfang
