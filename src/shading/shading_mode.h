#pragma once
// The ways the multisample pass can shade the model, and what the status line says of them: pure
// functions of the values they show.

#include <string>

enum ShadingMode {
    SHADING_AT_PIXEL_CENTRE = 0,  // fixed function, once a pixel at its centre
    SHADING_AT_EVERY_SAMPLE,      // fixed function with sample shading at a minimum of 1.0
    SHADING_DRIVER_CENTROID,      // the GLSL model, its colour qualified centroid
    SHADING_TRUE_CENTROID,        // the GLSL model at the mean of the covered samples' positions
    SHADING_MODE_COUNT
};

// Why a press of s passed over a mode.
enum class ShadingLack {
    Capability,  // the GL lacks what the mode needs
    Program,     // the GL has it, but its program did not build
};

// "at the pixel centre", "at every sample", "centroid (driver)", "true centroid".
const char* shadingModeName(int mode);

// "Shading: <name>"; with a mode passed over, " - " and why ("at every sample needs GL 4.0 or
// GL_ARB_sample_shading"); else, with MSAA off and a mode other than the centre's,
// " - MSAA off: at the pixel centre", since the single-sample pass shades as it always does.
std::string shadingStatusText(int mode, int passedOver, ShadingLack lack, bool msaaOn);
