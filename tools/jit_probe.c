/* Tells when the software renderer builds code: preloaded into the game, it prints the name of every
 * function that Mesa's llvmpipe generates (draw_llvm_vs_variant, fs_variant_partial, setup_variant_N, ...)
 * with the time on CLOCK_MONOTONIC, the clock that `mission --timings` stamps its frames with.
 *
 *   cc -shared -fPIC -O2 -o /tmp/jit_probe.so tools/jit_probe.c -ldl
 *   MESA_SHADER_CACHE_DISABLE=true LD_PRELOAD=/tmp/jit_probe.so build/rotfang-playtest --seed 5 mission \
 *       --world 2 --boss 1 --draw --timings --abort-in-room 1 2>&1 | grep -E 'built code|after the cover'
 */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <string.h>
#include <time.h>

typedef void* (*AddFunction)(void* module, const char* name, void* type);

void* LLVMAddFunction(void* module, const char* name, void* type) {
    static AddFunction next;
    if (next == NULL) {
        next = (AddFunction)dlsym(RTLD_NEXT, "LLVMAddFunction");
    }
    if (strstr(name, "variant") != NULL) {
        struct timespec now;
        clock_gettime(CLOCK_MONOTONIC, &now);
        fprintf(stderr, "built code at %ld.%06ld s: %s\n", (long)now.tv_sec, now.tv_nsec / 1000, name);
    }
    return next(module, name, type);
}
