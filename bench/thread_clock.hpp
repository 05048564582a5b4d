#pragma once

namespace rotfang {

/// Milliseconds of processor time that the calling thread has used: the game's own thread, where a frame's
/// draws are set up, apart from the renderer's other threads.
double ThreadMilliseconds();

}  // namespace rotfang
