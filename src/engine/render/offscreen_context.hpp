#pragma once

#include <memory>

namespace rotfang {

/// An OpenGL ES 3.0 context with no window, for drawing headless: tests, pictures of models and
/// benchmarks draw the same pictures as the game does on screen. Mesa gives one without a display
/// (EGL_PLATFORM=surfaceless, or its surfaceless platform by default).
class OffscreenContext {
public:
    /// Makes a context and makes it current; throws `PlatformError` with one line when there is no
    /// OpenGL ES 3.0 to be had.
    static std::unique_ptr<OffscreenContext> Create();
    ~OffscreenContext();
    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;

    void MakeCurrent();

private:
    struct State;
    explicit OffscreenContext(std::unique_ptr<State> state);

    std::unique_ptr<State> _state;
};

}  // namespace rotfang
