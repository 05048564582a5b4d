// The software OpenGL driver keeps allocations for the life of the process; the leak checker of the
// sanitizer build is told so, so that drawing tests report only leaks of our own.
extern "C" const char* __lsan_default_suppressions();

extern "C" const char* __lsan_default_suppressions() {
    return "leak:swrast_dri\nleak:libgallium\nleak:libEGL_mesa\nleak:libGLX_mesa\nleak:libglapi\n";
}
