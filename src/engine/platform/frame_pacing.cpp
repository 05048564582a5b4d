/*
 * Keeps one target frame rate, stored as 0 or more, and derives the shortest frame length from it:
 * 60 gives about 0.0167 seconds, 0 gives 0.
 */
#include "engine/platform/frame_pacing.hpp"

#include "engine/core/run_long.hpp"

#include <algorithm>

namespace rotfang {

namespace {

struct Pace {
    int framesPerSecond = 0;
};

}  // namespace

void FramePacing::SetTargetFrameRate(int framesPerSecond) {
    RunLong<Pace>().framesPerSecond = std::max(0, framesPerSecond);
}

int FramePacing::TargetFrameRate() {
    return RunLong<Pace>().framesPerSecond;
}

double FramePacing::TargetFrameLength() {
    const int rate = TargetFrameRate();
    return rate > 0 ? 1.0 / rate : 0.0;
}

}  // namespace rotfang
