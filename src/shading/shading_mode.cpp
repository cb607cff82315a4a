/*
 * Puts a shading mode into words, with a note when a mode was passed over or MSAA is off. The mode
 * numbers index the two tables below, so their entries keep the order of ShadingMode.
 */
#include "shading/shading_mode.h"

namespace {

const char* const NAMES[SHADING_MODE_COUNT] = {"at the pixel centre", "at every sample",
                                               "centroid (driver)", "true centroid"};
const char* const NEEDS[SHADING_MODE_COUNT] = {"", "GL 4.0 or GL_ARB_sample_shading", "GLSL 1.50",
                                               "GLSL 4.00 or GL_ARB_gpu_shader5"};

// Guards the table lookups: -1, which stands for no mode passed over, is not known.
bool known(int mode) {
    return mode >= 0 && mode < SHADING_MODE_COUNT;
}

}  // namespace

const char* shadingModeName(int mode) {
    return known(mode) ? NAMES[mode] : NAMES[SHADING_AT_PIXEL_CENTRE];
}

std::string shadingStatusText(int mode, int passedOver, ShadingLack lack, bool msaaOn) {
    std::string text = std::string("Shading: ") + shadingModeName(mode);
    // This note comes before the MSAA one, so only one is shown: mode 0 with mode 2 passed over
    // gives "Shading: at the pixel centre - centroid (driver) needs GLSL 1.50".
    if (known(passedOver) && passedOver != SHADING_AT_PIXEL_CENTRE) {
        text += std::string(" - ") + NAMES[passedOver];
        text += lack == ShadingLack::Capability ? std::string(" needs ") + NEEDS[passedOver]
                                                : std::string(": its program did not build");
    } else if (!msaaOn && known(mode) && mode != SHADING_AT_PIXEL_CENTRE) {
        text += " - MSAA off: at the pixel centre";
    }
    return text;
}
