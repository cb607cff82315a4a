#include "lens/lens_caption.h"

#include <gtest/gtest.h>

namespace {

LensView onTexel(LensSamples samples, int count = 0, int onModel = 0) {
    LensView view;
    view.onCube = true;
    view.texelX = 131;
    view.texelY = 87;
    view.samples = samples;
    view.sampleCount = count;
    view.samplesOnModel = onModel;
    return view;
}

TEST(LensCaption, SaysWhatThePickedTexelHoldsOrWhyItCannotTell) {
    const struct {
        LensView view;
        const char* text;
    } cases[] = {
        {onTexel(LensSamples::Read, 4, 2), "Lens: texel 131, 87 - 2 of 4 samples on the model"},
        {onTexel(LensSamples::Read, 4, 0), "Lens: texel 131, 87 - 0 of 4 samples on the model"},
        {onTexel(LensSamples::Read, 8, 8), "Lens: texel 131, 87 - 8 of 8 samples on the model"},
        {onTexel(LensSamples::MsaaOff, 1), "Lens: texel 131, 87 - MSAA off, 1 sample"},
        {onTexel(LensSamples::Renderbuffers),
         "Lens: renderbuffer samples cannot be read; resolved texels only"},
        {onTexel(LensSamples::NoShaders), "Lens: samples need GLSL 1.50; resolved texels only"},
        {onTexel(LensSamples::NoFramebuffers),
         "Lens: no framebuffer objects; nothing rendered to look at"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(lensCaption(c.view), c.text);
    }
    // Off the cube the pointer is asked for first, whatever the samples.
    for (LensSamples samples : {LensSamples::Read, LensSamples::MsaaOff, LensSamples::Renderbuffers,
                                LensSamples::NoShaders, LensSamples::NoFramebuffers}) {
        LensView view = onTexel(samples, 4, 3);
        view.onCube = false;
        EXPECT_EQ(lensCaption(view), "Lens: point at the cube");
    }
}

TEST(LensLayout, BottomRightClearOfTheOtherTexts) {
    // The program's 800 x 800 window: 11 texels of 24 pixels, 8 pixels from the right and bottom
    // edges.
    const LensLayout layout = lensLayout(800, 49);
    EXPECT_EQ(layout.panelLeft, 800 - 8 - 264);
    EXPECT_EQ(layout.panelBottom, 8);
    // The caption ends at the panel's right edge, its glyphs 8 pixels wide, above the panel
    // with room for the font's 2-pixel descent.
    EXPECT_EQ(layout.captionX, 792 - 49 * 8);
    EXPECT_GE(layout.captionY - 2, 8 + 264 + 2);
    // Clear of the key hint (27 glyphs from x = 1 on the bottom line), of the status lines and
    // the frame rate (the top 26 rows): the longest caption too.
    const LensLayout longest = lensLayout(800, 63);
    EXPECT_GT(longest.captionX, 1 + 27 * 8);
    EXPECT_GT(layout.panelLeft, 1 + 27 * 8);
    EXPECT_LT(longest.captionY + 11, 800 - 26);
    // It keeps to the corner of a resized window.
    const LensLayout wide = lensLayout(1200, 23);
    EXPECT_EQ(wide.panelLeft, 1200 - 8 - 264);
    EXPECT_EQ(wide.captionX, 1192 - 23 * 8);
}

}  // namespace
