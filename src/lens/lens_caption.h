#pragma once
// What the lens says and where it stands in the window: pure functions of what it found.

#include <string>

// Texels each way in the panel, the picked one in the middle, and a texel's side in pixels.
constexpr int LENS_SPAN = 11;
constexpr int LENS_CELL = 24;
// From the window's right and bottom edges to the panel.
constexpr int LENS_MARGIN = 8;
// The most samples a texel the lens reads.
constexpr int LENS_MAX_SAMPLES = 32;

// What the lens can show of the picked texel's samples.
enum class LensSamples {
    Read,            // each sample's colour and depth, from the multisample textures
    MsaaOff,         // one sample a texel: the texel itself
    Renderbuffers,   // multisample renderbuffers, which nothing can read sample by sample
    NoShaders,       // no GLSL 1.50 or no shader entry points to read the samples with
    NoFramebuffers,  // no framebuffer objects: nothing is rendered offscreen
};

// What the lens found under the pointer.
struct LensView {
    bool onCube = false;  // the pointer's ray meets the cube
    int texelX = 0;
    int texelY = 0;
    LensSamples samples = LensSamples::Read;
    int sampleCount = 0;     // samples a texel, with samples Read
    int samplesOnModel = 0;  // of the picked texel, with samples Read
};

// The caption line:
//   "Lens: point at the cube"                                           the ray misses the cube
//   "Lens: texel X, Y - K of N samples on the model"                    Read
//   "Lens: texel X, Y - MSAA off, 1 sample"                             MsaaOff
//   "Lens: renderbuffer samples cannot be read; resolved texels only"   Renderbuffers
//   "Lens: samples need GLSL 1.50; resolved texels only"                NoShaders
//   "Lens: no framebuffer objects; nothing rendered to look at"         NoFramebuffers
std::string lensCaption(const LensView& view);

// Window pixels from the bottom-left corner, as the overlays count them.
struct LensLayout {
    int panelLeft;    // the panel's left edge
    int panelBottom;  // its bottom edge; it is LENS_SPAN x LENS_CELL pixels square
    int captionX;     // where the caption's text starts
    int captionY;     // the caption's baseline
};

// The panel in the bottom-right corner, clear of the key hint at the bottom left and of the
// frame rate at the top right; the caption just above it, ending at the panel's right edge.
LensLayout lensLayout(int windowWidth, int captionLength);
