/*
 * Picks the next way of shading the model that the driver can run and sets the GL up to draw with
 * it. A mode is first tested against the driver's capabilities; if it draws with a program, that
 * program is then built into the shared state, where beginShading finds it. So cycleShadingMode or
 * shadingModeRuns has to accept a mode before beginShading is given it, and endShading takes the
 * same mode to undo it.
 */
#include "shading/shading.h"

#include "driverinfo/capabilities.h"
#include "shading/shading_mode.h"
#include "shading/shading_programs.h"
#include "shared/gl_entry_points.h"
#include "shared/state.h"

using namespace ext;

namespace {

// What the GL must offer for the mode, asked as the note names it.
bool capable(int mode) {
    switch (mode) {
        case SHADING_AT_EVERY_SAMPLE:
            return hasSampleShadingEntryPoints && glAtLeastOr(4, 0, "GL_ARB_sample_shading");
        case SHADING_DRIVER_CENTROID:
            return hasShaderEntryPoints && glslAtLeast(1, 50);
        case SHADING_TRUE_CENTROID:
            // No GL has version 99.0, so the second test rests on the extension alone.
            return hasShaderEntryPoints && hasSampleShadingEntryPoints && hasMultisampleTextures &&
                   (glslAtLeast(4, 0) || glAtLeastOr(99, 0, "GL_ARB_gpu_shader5"));
        default:
            return true;
    }
}

// The mode's program, built on first need; true for the modes without one.
bool built(int mode) {
    if (mode == SHADING_DRIVER_CENTROID) {
        // A failed build leaves 0 here, so the next call tries again; a program that did build is
        // reused.
        if (shadingDriverCentroidProgram == 0) {
            shadingDriverCentroidProgram = createDriverCentroidProgram();
        }
        return shadingDriverCentroidProgram != 0;
    }
    if (mode == SHADING_TRUE_CENTROID) {
        if (shadingTrueCentroidProgram == 0) {
            shadingTrueCentroidProgram = createTrueCentroidProgram();
        }
        return shadingTrueCentroidProgram != 0;
    }
    return true;
}

}  // namespace

void cycleShadingMode() {
    shadingLineShown = true;
    shadingPassedOver = -1;
    shadingPassedOverUnbuilt = false;
    // The last step comes back to the current mode. With mode 1 current and 2 and 3 not running,
    // the steps try 2, 3 and 0, choose 0 and record 2. The pixel centre needs nothing, so the
    // search ends there at the latest.
    for (int step = 1; step <= SHADING_MODE_COUNT; ++step) {
        const int mode = (shadingMode + step) % SHADING_MODE_COUNT;
        const bool hasWhatItNeeds = capable(mode);
        if (hasWhatItNeeds && built(mode)) {
            shadingMode = mode;
            return;
        }
        if (shadingPassedOver < 0) {
            shadingPassedOver = mode;
            // built is asked only of a capable mode, so a capable one that gets here failed to
            // build.
            shadingPassedOverUnbuilt = hasWhatItNeeds;
        }
    }
}

void beginShading(int mode) {
    switch (mode) {
        case SHADING_AT_EVERY_SAMPLE:
            glEnable(GL_SAMPLE_SHADING);
            glMinSampleShading(1.0f);
            break;
        case SHADING_DRIVER_CENTROID:
            glUseProgram(shadingDriverCentroidProgram);
            break;
        case SHADING_TRUE_CENTROID:
            useTrueCentroidProgram(shadingTrueCentroidProgram, msaaTargetSamplePositions);
            break;
        default:
            break;
    }
}

void endShading(int mode) {
    switch (mode) {
        case SHADING_AT_EVERY_SAMPLE:
            glMinSampleShading(0.0f);
            glDisable(GL_SAMPLE_SHADING);
            break;
        case SHADING_DRIVER_CENTROID:
        case SHADING_TRUE_CENTROID:
            // Program 0 gives drawing back to fixed function, which the rest of a compatibility
            // context's drawing may count on.
            glUseProgram(0);
            break;
        default:
            break;
    }
}

bool shadingModeRuns(int mode) {
    return capable(mode) && built(mode);
}

std::string shadingStatusLine() {
    return shadingStatusText(
        shadingMode, shadingPassedOver,
        shadingPassedOverUnbuilt ? ShadingLack::Program : ShadingLack::Capability, msaaOn);
}
