#include "lens/lens_caption.h"

#include "overlay/overlay_text.h"

#include <sstream>

std::string lensCaption(const LensView& view) {
    if (!view.onCube) {
        return "Lens: point at the cube";
    }
    std::ostringstream text;
    switch (view.samples) {
        case LensSamples::Read:
            text << "Lens: texel " << view.texelX << ", " << view.texelY << " - "
                 << view.samplesOnModel << " of " << view.sampleCount << " samples on the model";
            break;
        case LensSamples::MsaaOff:
            text << "Lens: texel " << view.texelX << ", " << view.texelY << " - MSAA off, 1 sample";
            break;
        case LensSamples::Renderbuffers:
            text << "Lens: renderbuffer samples cannot be read; resolved texels only";
            break;
        case LensSamples::NoShaders:
            text << "Lens: samples need GLSL 1.50; resolved texels only";
            break;
        case LensSamples::NoFramebuffers:
            text << "Lens: no framebuffer objects; nothing rendered to look at";
            break;
    }
    return text.str();
}

LensLayout lensLayout(int windowWidth, int captionLength) {
    const int side = LENS_SPAN * LENS_CELL;
    LensLayout layout{};
    layout.panelLeft = windowWidth - LENS_MARGIN - side;
    layout.panelBottom = LENS_MARGIN;
    layout.captionX = layout.panelLeft + side - OVERLAY_GLYPH_WIDTH * captionLength;
    // Clear of the panel by the font's descent and a few pixels.
    layout.captionY = layout.panelBottom + side + 6;
    return layout;
}
