/*
 * Opens an SDL window with an OpenGL ES context, turns SDL events into game input and clears the
 * frame. Open first settles which desktop to use, then builds the State piece by piece, so that a
 * failure at a step releases what exists by then. PumpEvents passes each event to State, which
 * maps positions to game points through Viewport and forwards them to Input, or quits or pauses
 * the Application. Events are placed by the window's size, while drawing uses the drawable's,
 * which can differ on dense screens. In a frame, Clear precedes the drawing and Present follows
 * it.
 */
#include "engine/platform/window.hpp"

#include "engine/core/log.hpp"
#include "engine/platform/input.hpp"
#include "engine/scene/application.hpp"

#include <SDL.h>
#include <SDL_opengles2.h>

#include <array>
#include <cstdlib>
#include <optional>
#include <unordered_map>

namespace rotfang {

namespace {

/// The few calls the window makes itself; drawing proper loads its own.
struct GlCalls {
    PFNGLCLEARCOLORPROC clearColor = nullptr;
    PFNGLCLEARPROC clear = nullptr;
    PFNGLVIEWPORTPROC viewport = nullptr;
    PFNGLSCISSORPROC scissor = nullptr;
    PFNGLENABLEPROC enable = nullptr;
    PFNGLDISABLEPROC disable = nullptr;
    PFNGLGETSTRINGPROC getString = nullptr;

    // Needs a current context, as the addresses SDL gives may depend on it. One missing call makes
    // the whole load fail, so the members can be called without checks afterwards.
    bool Load() {
        clearColor = reinterpret_cast<PFNGLCLEARCOLORPROC>(SDL_GL_GetProcAddress("glClearColor"));
        clear = reinterpret_cast<PFNGLCLEARPROC>(SDL_GL_GetProcAddress("glClear"));
        viewport = reinterpret_cast<PFNGLVIEWPORTPROC>(SDL_GL_GetProcAddress("glViewport"));
        scissor = reinterpret_cast<PFNGLSCISSORPROC>(SDL_GL_GetProcAddress("glScissor"));
        enable = reinterpret_cast<PFNGLENABLEPROC>(SDL_GL_GetProcAddress("glEnable"));
        disable = reinterpret_cast<PFNGLDISABLEPROC>(SDL_GL_GetProcAddress("glDisable"));
        getString = reinterpret_cast<PFNGLGETSTRINGPROC>(SDL_GL_GetProcAddress("glGetString"));
        return clearColor && clear && viewport && scissor && enable && disable && getString;
    }
};

// The ranges work by offset, so Key must list its letters, Digit1 to Digit9 and F1 to F12 in order
// and without gaps: SDL_SCANCODE_C is 2 past A and gives Key::A + 2.
std::optional<Key> KeyOf(SDL_Scancode code) {
    // Letters by their place on the keyboard, so that WASD moves on any layout.
    if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z) {
        return static_cast<Key>(static_cast<int>(Key::A) + (code - SDL_SCANCODE_A));
    }
    if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9) {
        return static_cast<Key>(static_cast<int>(Key::Digit1) + (code - SDL_SCANCODE_1));
    }
    if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12) {
        return static_cast<Key>(static_cast<int>(Key::F1) + (code - SDL_SCANCODE_F1));
    }
    switch (code) {
        // SDL places 0 after 9, so it lies outside the range that starts at 1.
        case SDL_SCANCODE_0:
            return Key::Digit0;
        case SDL_SCANCODE_LEFT:
            return Key::Left;
        case SDL_SCANCODE_RIGHT:
            return Key::Right;
        case SDL_SCANCODE_UP:
            return Key::Up;
        case SDL_SCANCODE_DOWN:
            return Key::Down;
        case SDL_SCANCODE_ESCAPE:
            return Key::Escape;
        case SDL_SCANCODE_SPACE:
            return Key::Space;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
            return Key::Enter;
        case SDL_SCANCODE_BACKSPACE:
            return Key::Backspace;
        case SDL_SCANCODE_TAB:
            return Key::Tab;
        case SDL_SCANCODE_DELETE:
            return Key::Delete;
        case SDL_SCANCODE_LSHIFT:
        case SDL_SCANCODE_RSHIFT:
            return Key::Shift;
        case SDL_SCANCODE_LCTRL:
        case SDL_SCANCODE_RCTRL:
            return Key::Control;
        case SDL_SCANCODE_LALT:
        case SDL_SCANCODE_RALT:
            return Key::Alt;
        default:
            return std::nullopt;
    }
}

/// The major version in "OpenGL ES 3.2 Mesa ...", or 0.
int EsMajorVersion(std::string_view version) {
    constexpr std::string_view prefix = "OpenGL ES ";
    const std::size_t start = version.find(prefix);
    // Text that ends right after the prefix has no digit to read. For "OpenGL ES 3.2" the digit is
    // at 0 + 10, giving 3; a desktop "4.6.0" lacks the prefix and gives 0, which Open rejects.
    if (start == std::string_view::npos || start + prefix.size() >= version.size()) {
        return 0;
    }
    const char digit = version[start + prefix.size()];
    return digit >= '0' && digit <= '9' ? digit - '0' : 0;
}

bool NonEmpty(const char* text) {
    return text != nullptr && text[0] != '\0';
}

std::string LastError() {
    const std::string error = SDL_GetError();
    return error.empty() ? "no reason given" : error;
}

}  // namespace

// Owns what SDL hands out. It is created only once the video subsystem is running, because its
// destructor always shuts that down; Open relies on this to clean up when a later step throws.
struct Window::State {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    GlCalls gl;
    Color background;
    bool focused = true;
    bool minimised = false;
    /// Which touch slot each finger on a touch screen holds.
    std::unordered_map<SDL_FingerID, int> fingers;

    // The context goes before the window it was made for, and the subsystem last, since both
    // depend on it.
    ~State() {
        if (context != nullptr) {
            SDL_GL_DeleteContext(context);
        }
        if (window != nullptr) {
            SDL_DestroyWindow(window);
        }
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    glm::vec2 ToPoints(glm::vec2 windowPixel) const {
        int width = 0;
        int height = 0;
        SDL_GetWindowSize(window, &width, &height);
        return Viewport::Fit({width, height}).ToPoints(windowPixel);
    }

    bool OnGame(glm::vec2 windowPixel) const {
        int width = 0;
        int height = 0;
        SDL_GetWindowSize(window, &width, &height);
        return Viewport::Fit({width, height}).Contains(windowPixel);
    }

    // A finger keeps its slot until it lifts, and a new one takes the lowest free slot: with
    // fingers in 0 and 1, lifting the first lets the next take 0 while the other stays at 1. When
    // all slots are held, or an unknown finger comes without claim, the answer is none.
    std::optional<int> FingerSlot(SDL_FingerID finger, bool claim) {
        if (const auto found = fingers.find(finger); found != fingers.end()) {
            return found->second;
        }
        if (!claim) {
            return std::nullopt;
        }
        for (int slot = 0; slot < Input::MaxTouches; ++slot) {
            bool taken = false;
            for (const auto& [id, held] : fingers) {
                taken = taken || held == slot;
            }
            if (!taken) {
                fingers[finger] = slot;
                return slot;
            }
        }
        return std::nullopt;
    }

    void Handle(const SDL_Event& event, Application& application, Input& input) {
        switch (event.type) {
            case SDL_QUIT:
                application.Quit();
                break;
            case SDL_WINDOWEVENT:
                HandleWindow(event.window, application, input);
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                // Holding a key makes SDL repeat the press; only the first one is passed on, so
                // Input sees one down and one up.
                if (event.key.repeat == 0) {
                    if (const auto key = KeyOf(event.key.keysym.scancode)) {
                        input.PushKey(*key, event.type == SDL_KEYDOWN);
                    }
                }
                break;
            case SDL_TEXTINPUT:
                input.PushText(event.text.text);
                break;
            case SDL_MOUSEMOTION:
                // Motion is passed on over the bars too, so a drag that leaves the game's
                // rectangle goes on, with points outside 0 to 540 or 0 to 960.
                if (event.motion.which != SDL_TOUCH_MOUSEID) {
                    input.PushPointer(PointerPhase::Move, ToPoints({event.motion.x, event.motion.y}));
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                HandleButton(event.button, input);
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP:
                HandleFinger(event.tfinger, input);
                break;
            default:
                break;
        }
    }

    void HandleWindow(const SDL_WindowEvent& event, Application& application, Input& input) {
        switch (event.event) {
            case SDL_WINDOWEVENT_FOCUS_LOST:
                focused = false;
                // Key releases made while another window has the focus do not arrive here, so held
                // keys would otherwise stay down.
                input.ReleaseAll();
                break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                focused = true;
                break;
            case SDL_WINDOWEVENT_MINIMIZED:
                minimised = true;
                break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_MAXIMIZED:
                minimised = false;
                break;
            default:
                return;
        }
        // Computed from both flags, so a window that is restored but still without focus stays
        // paused.
        application.SetPaused(!focused || minimised);
    }

    void HandleButton(const SDL_MouseButtonEvent& event, Input& input) {
        if (event.which == SDL_TOUCH_MOUSEID || event.button != SDL_BUTTON_LEFT) {
            return;
        }
        const glm::vec2 pixel{event.x, event.y};
        const bool down = event.type == SDL_MOUSEBUTTONDOWN;
        // A phone has no bars to press on.
        if (down && !OnGame(pixel)) {
            return;
        }
        // A release is passed on wherever it lands, so a press that ends over a bar does not stay
        // down.
        input.PushPointer(down ? PointerPhase::Down : PointerPhase::Up, ToPoints(pixel));
    }

    void HandleFinger(const SDL_TouchFingerEvent& event, Input& input) {
        int width = 0;
        int height = 0;
        SDL_GetWindowSize(window, &width, &height);
        // SDL gives finger positions as fractions of the window: 0.25 across a width of 1200 is
        // pixel 300.
        const glm::vec2 pixel{event.x * static_cast<float>(width), event.y * static_cast<float>(height)};
        const bool down = event.type == SDL_FINGERDOWN;
        if (down && !OnGame(pixel)) {
            return;
        }
        // Only a finger's first contact may claim a slot. One that came down on a bar, or when all
        // slots were held, stays without one, and its motion and lift are dropped here.
        const std::optional<int> slot = FingerSlot(event.fingerId, down);
        if (!slot) {
            return;
        }
        const PointerPhase phase = down                         ? PointerPhase::Down
                                   : event.type == SDL_FINGERUP ? PointerPhase::Up
                                                                : PointerPhase::Move;
        input.PushPointer(phase, ToPoints(pixel), *slot);
        if (phase == PointerPhase::Up) {
            fingers.erase(event.fingerId);
        }
    }
};

// Needs the context to be current, which SDL_GL_CreateContext has seen to. glGetString may return
// null, hence the two substitutes.
Window::Window(std::unique_ptr<State> state) : _state(std::move(state)) {
    const auto* renderer = reinterpret_cast<const char*>(_state->gl.getString(GL_RENDERER));
    const auto* version = reinterpret_cast<const char*>(_state->gl.getString(GL_VERSION));
    _renderer = fmt::format("{} ({})", renderer != nullptr ? renderer : "unknown renderer",
                            version != nullptr ? version : "unknown version");
}

Window::~Window() = default;

std::unique_ptr<Window> Window::Open(const WindowOptions& options) {
    // The program handles its own signals, and a touch is a touch, not also a mouse.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Without a display SDL would quietly fall back to a window nobody sees; that is only wanted when asked
    // for by name (SDL_VIDEODRIVER=offscreen).
    const bool driverChosen = NonEmpty(std::getenv("SDL_VIDEODRIVER"));
    const char* x11 = std::getenv("DISPLAY");
    const bool wayland = NonEmpty(std::getenv("WAYLAND_DISPLAY"));
    if (!driverChosen && !NonEmpty(x11) && !wayland) {
        throw PlatformError("No display to open a window on: neither DISPLAY nor WAYLAND_DISPLAY is set");
    }
    // An empty variable counts as unset. With DISPLAY alone the hint is x11, with WAYLAND_DISPLAY
    // alone wayland, and with both x11 is tried first.
    if (!driverChosen) {
        // Only the desktop that is there is tried.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, !wayland ? "x11" : !NonEmpty(x11) ? "wayland" : "x11,wayland");
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        throw PlatformError(
            fmt::format("No display to open a window on: {} (DISPLAY={})", LastError(), NonEmpty(x11) ? x11 : ""));
    }
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    if (!driverChosen && (driver == "offscreen" || driver == "dummy")) {
        // No State exists yet that would shut the subsystem down, so it is done by hand before
        // throwing.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw PlatformError("No display to open a window on: the desktop could not be reached");
    }
    auto state = std::make_unique<State>();
    state->background = options.background;

    // The attributes apply to the window and context created after them, so they must be set
    // first.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    state->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     options.size.x, options.size.y, flags);
    if (state->window == nullptr) {
        throw PlatformError(fmt::format("No OpenGL ES 3.0 window: {}", LastError()));
    }
    state->context = SDL_GL_CreateContext(state->window);
    if (state->context == nullptr) {
        throw PlatformError(fmt::format("No OpenGL ES 3.0 context: {}", LastError()));
    }
    if (!state->gl.Load()) {
        throw PlatformError(fmt::format("OpenGL ES 3.0 lacks its basic calls: {}", LastError()));
    }
    const auto* version = reinterpret_cast<const char*>(state->gl.getString(GL_VERSION));
    // A driver may hand out a context other than the one asked for, so the version it reports is
    // checked as well.
    if (EsMajorVersion(version != nullptr ? version : "") < 3) {
        throw PlatformError(
            fmt::format("No OpenGL ES 3.0: the driver offers \"{}\"", version != nullptr ? version : ""));
    }
    if (SDL_GL_SetSwapInterval(1) != 0) {
        Log::Info("The display does not wait for its refresh; frames are paced by the program");
    }
    // SDL sends SDL_TEXTINPUT only while text input is started.
    SDL_StartTextInput();
    return std::unique_ptr<Window>(new Window(std::move(state)));
}

void Window::PumpEvents(Application& application, Input& input, double waitSeconds) {
    SDL_Event event;
    if (waitSeconds > 0) {
        // Sleeps until an event arrives or the time is up; the wait is cut to whole milliseconds,
        // 0.0169 to 16. The loop below then drains what else is queued, and alone does the work
        // when there is no wait.
        if (SDL_WaitEventTimeout(&event, static_cast<int>(waitSeconds * 1000)) != 0) {
            _state->Handle(event, application, input);
        }
    }
    while (SDL_PollEvent(&event) != 0) {
        _state->Handle(event, application, input);
    }
}

void Window::Clear() {
    const GlCalls& gl = _state->gl;
    const Viewport viewport = DrawableViewport();
    // glClear ignores the viewport but obeys the scissor, so the test must be off for black to
    // reach the bars.
    gl.disable(GL_SCISSOR_TEST);
    gl.viewport(0, 0, viewport.surface.x, viewport.surface.y);
    gl.clearColor(0, 0, 0, 1);
    gl.clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    gl.enable(GL_SCISSOR_TEST);
    // The scissor limits the second clear to the game's rectangle. The viewport set after it stays
    // in force for the drawing that follows.
    gl.scissor(viewport.origin.x, viewport.origin.y, viewport.size.x, viewport.size.y);
    gl.viewport(viewport.origin.x, viewport.origin.y, viewport.size.x, viewport.size.y);
    const Color background = _state->background;
    gl.clearColor(background.r, background.g, background.b, background.a);
    gl.clear(GL_COLOR_BUFFER_BIT);
    gl.disable(GL_SCISSOR_TEST);
}

void Window::Present() {
    SDL_GL_SwapWindow(_state->window);
}

glm::ivec2 Window::Size() const {
    glm::ivec2 size{0};
    SDL_GetWindowSize(_state->window, &size.x, &size.y);
    return size;
}

// May exceed Size on a dense screen, because the window is opened with SDL_WINDOW_ALLOW_HIGHDPI:
// 540 by 960 units at a factor of 2 are 1080 by 1920 pixels.
glm::ivec2 Window::DrawableSize() const {
    glm::ivec2 size{0};
    SDL_GL_GetDrawableSize(_state->window, &size.x, &size.y);
    return size;
}

}  // namespace rotfang
