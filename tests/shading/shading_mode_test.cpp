// The shading's status line, word for word.
#include "shading/shading_mode.h"

#include <gtest/gtest.h>

namespace {

// Each row pairs the inputs with the full expected line: the mode's name, then at most one note,
// either on the mode passed over or on MSAA being off.
TEST(ShadingStatusText, NamesTheModeAndWhyOneWasPassedOver) {
    const ShadingLack capability = ShadingLack::Capability;
    const struct {
        // A passedOver of -1 means that no mode was passed over.
        int mode, passedOver;
        // Affects the text only when a mode was passed over; rows with -1 still have to fill it
        // in.
        ShadingLack lack;
        // Off, it adds a note to centroid mode but none to mode 0, which shades at the pixel
        // centre anyway.
        bool msaaOn;
        const char* text;
    } cases[] = {
        {0, -1, capability, true, "Shading: at the pixel centre"},
        {1, -1, capability, true, "Shading: at every sample"},
        {2, -1, capability, true, "Shading: centroid (driver)"},
        {3, -1, capability, true, "Shading: true centroid"},
        {0, 1, capability, true,
         "Shading: at the pixel centre - at every sample needs GL 4.0 or GL_ARB_sample_shading"},
        {3, 2, capability, true, "Shading: true centroid - centroid (driver) needs GLSL 1.50"},
        {0, 3, capability, true,
         "Shading: at the pixel centre - true centroid needs GLSL 4.00 or GL_ARB_gpu_shader5"},
        {0, 3, ShadingLack::Program, true,
         "Shading: at the pixel centre - true centroid: its program did not build"},
        {0, -1, capability, false, "Shading: at the pixel centre"},
        {2, -1, capability, false, "Shading: centroid (driver) - MSAA off: at the pixel centre"},
        // The note of a press outranks the MSAA state.
        {0, 2, capability, false,
         "Shading: at the pixel centre - centroid (driver) needs GLSL 1.50"},
        // Out of range: the default's name, no note.
        {7, 9, capability, true, "Shading: at the pixel centre"},
        {-1, 0, capability, true, "Shading: at the pixel centre"},
    };
    for (const auto& c : cases) {
        // Two rows share mode 0 and passedOver 3, so only the compared texts tell them apart in a
        // failure.
        EXPECT_EQ(shadingStatusText(c.mode, c.passedOver, c.lack, c.msaaOn), c.text)
            << c.mode << " " << c.passedOver;
    }
}

}  // namespace
