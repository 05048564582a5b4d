// The software OpenGL driver keeps allocations for the life of the process; the leak checker of the
// sanitizer build is told so, so that drawing tests report only leaks of our own.
// NOLINTBEGIN(bugprone-reserved-identifier, readability-identifier-naming): names the sanitizer and the C
// library look up.
extern "C" const char* __lsan_default_suppressions();

extern "C" const char* __lsan_default_suppressions() {
    return "leak:swrast_dri\nleak:libgallium\nleak:libEGL_mesa\nleak:libGLX_mesa\nleak:libglapi\n";
}

// The driver is unloaded when its last context goes, and the leak checker can then no longer name the
// library its allocations came from, so the suppressions above would not match. Libraries stay loaded.
extern "C" int dlclose(void*);

extern "C" int dlclose(void*) {
    return 0;
}
// NOLINTEND(bugprone-reserved-identifier, readability-identifier-naming)
