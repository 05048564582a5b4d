#pragma once

#include "engine/core/math.hpp"
#include "engine/platform/viewport.hpp"

#include <glm/vec2.hpp>

#include <memory>
#include <stdexcept>
#include <string>

namespace rotfang {

class Application;
class Input;

/// The desktop could not give the game what it needs (a display, an OpenGL ES 3.0 context). The message is
/// one line, fit to show the person.
class PlatformError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct WindowOptions {
    /// The window's size in window pixels; portrait by default.
    glm::ivec2 size{540, 960};
    std::string title = "Rotfang";
    /// The colour of the game's rectangle until something draws on it.
    Color background = Color::FromHex("#1A1433").value_or(Color::Black);
};

/// The game's desktop window: resizable, sharp on dense screens, showing the portrait game between bars,
/// with an OpenGL ES 3.0 context. It turns what the desktop sends into input (the mouse is touch 0), into
/// the application's pause while it is out of focus or minimised, and into quit when it is closed.
class Window {
public:
    /// Opens the window; throws `PlatformError` when there is no display or no OpenGL ES 3.0.
    static std::unique_ptr<Window> Open(const WindowOptions& options);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Hands over everything the desktop sent since the last call, waiting up to `waitSeconds` for the
    /// first when there is none yet.
    void PumpEvents(Application& application, Input& input, double waitSeconds = 0);

    /// Clears the bars to black and the game's rectangle to the background.
    void Clear();
    void Present();

    glm::ivec2 Size() const;
    /// The window's size in device pixels.
    glm::ivec2 DrawableSize() const;
    /// The game's rectangle in device pixels, for drawing.
    Viewport DrawableViewport() const { return Viewport::Fit(DrawableSize()); }
    /// What the context is, as the driver names it.
    const std::string& Renderer() const { return _renderer; }

private:
    struct State;
    explicit Window(std::unique_ptr<State> state);

    std::unique_ptr<State> _state;
    std::string _renderer;
};

}  // namespace rotfang
