// Linked into sanitizer builds only, so that every sanitized executable (the program, the tests,
// the tools) runs with the same settings whether started by ctest or by hand.
#include <cstdlib>
#include <dlfcn.h>

// Leaks inside the system GL, X and freeglut libraries; never one of ours.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libGLX_mesa\n"
           "leak:libGLX\n"
           "leak:libGL\n"
           "leak:libgallium\n"
           "leak:swrast_dri\n"
           "leak:libLLVM\n"
           "leak:libX11\n"
           "leak:libxcb\n"
           "leak:libglut\n"
           "leak:libdrm\n"
           "leak:libexpat\n"
           "leak:libEGL_mesa\n"
           "leak:libglapi\n"
           "leak:libXi\n"
           "leak:libXext\n";
}

// A clean run writes nothing to standard error, suppressed leaks included.
extern "C" const char* __lsan_default_options() {
    return "print_suppressions=0";
}

extern "C" const char* __ubsan_default_options() {
    return "print_stacktrace=1:halt_on_error=1";
}

namespace {

struct SanitizerSupport {
    SanitizerSupport() {
        // LeakSanitizer stops every thread at exit to look at the heap, and now and then crashed
        // on one of the rasteriser's worker threads as it went away. Rendering in the calling
        // thread, with no shader-cache writer, leaves it only the process's own threads.
        setenv("LP_NUM_THREADS", "0", 0);
        setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);
        // The GL driver is dlopen'ed by the system GL library and closed again when freeglut
        // shuts the display down, before LeakSanitizer looks at the heap; its leaks would then
        // show as "<unknown module>" and escape the suppressions by library name. Opening the
        // same modules here with RTLD_NODELETE keeps them mapped, so their names stay in the
        // reports.
        const char* modules[] = {"libGLX_mesa.so.0", AACUBE_SWRAST_DRI};
        for (const char* module : modules) {
            dlopen(module, RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE);
        }
    }
};

const SanitizerSupport sanitizerSupport;

}  // namespace
