#pragma once

namespace rotfang {

/// The frame rate a scene asks the game to keep. The main loop waits out what is left of a frame that
/// came in faster; without a target the display and the loop's own floor set the pace.
class FramePacing {
public:
    /// 0 or less drops the target.
    static void SetTargetFrameRate(int framesPerSecond);
    static int TargetFrameRate();
    /// The shortest a frame may be at the target, in seconds; 0 without one.
    static double TargetFrameLength();
};

}  // namespace rotfang
