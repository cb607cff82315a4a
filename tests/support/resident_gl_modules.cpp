// Linked into sanitizer builds only. The GL driver is dlopen'ed by the system GL library and
// closed again when freeglut shuts the display down, before LeakSanitizer looks at the heap; its
// leaks would then show as "<unknown module>" and escape the suppressions by library name. Opening
// the same modules here with RTLD_NODELETE keeps them mapped, so their names stay in the reports.
#include <dlfcn.h>

namespace {

struct ResidentGlModules {
    ResidentGlModules() {
        const char* modules[] = {"libGLX_mesa.so.0", AACUBE_SWRAST_DRI};
        for (const char* module : modules) {
            dlopen(module, RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE);
        }
    }
};

const ResidentGlModules residentGlModules;

}  // namespace
