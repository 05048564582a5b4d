/*
 * Opens an OpenGL ES 3.0 context through EGL without a window. Create goes step by step from
 * display to configuration to context, adding a tiny pixel buffer where a context cannot be
 * current without a surface. Each handle is stored in State as soon as it exists, so a throw at
 * any later step releases what was made so far. The finished context is already current when
 * Create returns it; MakeCurrent binds it again later.
 */
#include "engine/render/offscreen_context.hpp"

#include "engine/platform/window.hpp"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <fmt/format.h>

#include <cstring>

namespace rotfang {

namespace {

// Matches whole names in a list separated by spaces. A bare strstr would find "EGL_EXT_platform"
// inside "EGL_EXT_platform_base"; here the character after the match is '_', so the search goes on
// one character further. A null list counts as empty.
bool HasExtension(const char* extensions, const char* name) {
    if (extensions == nullptr) {
        return false;
    }
    const std::size_t length = std::strlen(name);
    for (const char* at = std::strstr(extensions, name); at != nullptr; at = std::strstr(at + 1, name)) {
        const bool starts = at == extensions || at[-1] == ' ';
        const bool ends = at[length] == '\0' || at[length] == ' ';
        if (starts && ends) {
            return true;
        }
    }
    return false;
}

/// The surfaceless platform where the client offers it (no display needed), else the default display.
EGLDisplay OpenDisplay() {
    // Asked without a display, EGL lists its client extensions, or returns null where it does not
    // support the question.
    const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (HasExtension(clientExtensions, "EGL_MESA_platform_surfaceless")) {
        // An extension function is looked up at run time, and the lookup may give null.
        auto getPlatformDisplay =
            reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
        if (getPlatformDisplay != nullptr) {
            EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
            if (display != EGL_NO_DISPLAY) {
                return display;
            }
        }
    }
    return eglGetDisplay(EGL_DEFAULT_DISPLAY);
}

}  // namespace

// Owns the EGL handles. The destructor copes with a half-built state: a handle still at its
// EGL_NO_ value is skipped, and without a display nothing is called.
struct OffscreenContext::State {
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLContext context = EGL_NO_CONTEXT;
    EGLSurface surface = EGL_NO_SURFACE;

    ~State() {
        if (display == EGL_NO_DISPLAY) {
            return;
        }
        // Unbinds first, because EGL puts off destroying a context or surface for as long as it is
        // current.
        eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        if (surface != EGL_NO_SURFACE) {
            eglDestroySurface(display, surface);
        }
        if (context != EGL_NO_CONTEXT) {
            eglDestroyContext(display, context);
        }
        eglTerminate(display);
    }
};

OffscreenContext::OffscreenContext(std::unique_ptr<State> state) : _state(std::move(state)) {}

// Defined here, where State is complete; the header only declares it, and unique_ptr cannot delete
// an incomplete type.
OffscreenContext::~OffscreenContext() = default;

std::unique_ptr<OffscreenContext> OffscreenContext::Create() {
    auto state = std::make_unique<State>();
    state->display = OpenDisplay();
    if (state->display == EGL_NO_DISPLAY) {
        throw PlatformError("No OpenGL ES 3.0 for drawing offscreen: EGL has no display");
    }
    if (eglInitialize(state->display, nullptr, nullptr) != EGL_TRUE) {
        // Keeps the destructor from using or terminating a display that never started.
        state->display = EGL_NO_DISPLAY;
        throw PlatformError(
            fmt::format("No OpenGL ES 3.0 for drawing offscreen: EGL does not start (0x{:x})", eglGetError()));
    }
    if (eglBindAPI(EGL_OPENGL_ES_API) != EGL_TRUE) {
        throw PlatformError("No OpenGL ES 3.0 for drawing offscreen: EGL offers no OpenGL ES");
    }
    const bool surfaceless =
        HasExtension(eglQueryString(state->display, EGL_EXTENSIONS), "EGL_KHR_surfaceless_context");
    // The surface type has to be named even when none is needed: left out, EGL asks for window
    // support, which a display without windows may not have. A mask of 0 accepts any
    // configuration.
    const EGLint configAttributes[] = {EGL_SURFACE_TYPE,
                                       surfaceless ? 0 : EGL_PBUFFER_BIT,
                                       EGL_RENDERABLE_TYPE,
                                       EGL_OPENGL_ES3_BIT,
                                       EGL_RED_SIZE,
                                       8,
                                       EGL_GREEN_SIZE,
                                       8,
                                       EGL_BLUE_SIZE,
                                       8,
                                       EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    // EGL also reports success when nothing matches, so the count is checked too.
    if (eglChooseConfig(state->display, configAttributes, &config, 1, &count) != EGL_TRUE || count == 0) {
        throw PlatformError("No OpenGL ES 3.0 for drawing offscreen: no configuration offers it");
    }
    const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
    state->context = eglCreateContext(state->display, config, EGL_NO_CONTEXT, contextAttributes);
    if (state->context == EGL_NO_CONTEXT) {
        throw PlatformError(fmt::format("No OpenGL ES 3.0 for drawing offscreen: no context (0x{:x})", eglGetError()));
    }
    if (!surfaceless) {
        // One pixel is enough, as the buffer is there only to be bound.
        const EGLint surfaceAttributes[] = {EGL_WIDTH, 1, EGL_HEIGHT, 1, EGL_NONE};
        state->surface = eglCreatePbufferSurface(state->display, config, surfaceAttributes);
        if (state->surface == EGL_NO_SURFACE) {
            throw PlatformError("No OpenGL ES 3.0 for drawing offscreen: no pixel buffer");
        }
    }
    // The constructor is private, out of reach of make_unique. From here the new object owns the
    // state, and frees it if MakeCurrent throws.
    auto context = std::unique_ptr<OffscreenContext>(new OffscreenContext(std::move(state)));
    context->MakeCurrent();
    return context;
}

// Binds for the calling thread only, as EGL keeps a current context per thread. The surface is
// EGL_NO_SURFACE where surfaceless contexts are supported.
void OffscreenContext::MakeCurrent() {
    if (eglMakeCurrent(_state->display, _state->surface, _state->surface, _state->context) != EGL_TRUE) {
        throw PlatformError("No OpenGL ES 3.0 for drawing offscreen: the context cannot be made current");
    }
}

}  // namespace rotfang
