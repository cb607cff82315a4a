#pragma once
// What the lens says: pure functions of what it found.

#include "lens/lens_footprint.h"

#include <array>
#include <string>
#include <vector>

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

// How a sample is judged to lie on the model. Filled drawing writes depth, so a depth nearer
// than the cleared one is the model's; wireframe and point drawing turn the depth test off and
// write none, so there only a colour other than the clear colour is certain to be the model's.
enum class LensJudge {
    Depth,
    Colour,
};

// One sample of the picked texel as read back.
struct LensSample {
    float x = 0.5f;  // its place in the pixel, 0 to 1 from the bottom-left corner
    float y = 0.5f;
    std::array<int, 4> rgba{};  // its colour, 0 to 255 a channel
    float depth = 1.0f;
    bool onModel = false;  // by the view's judge
};

// The samples of the texels the panel shows, with samples Read: `columns` x `rows` texels from
// (x0, y0), row by row from the bottom, sampleCount samples a texel.
struct LensSpanSamples {
    int x0 = 0;
    int y0 = 0;
    int columns = 0;
    int rows = 0;
    std::vector<LensSample> samples;
};

// What the lens found under the pointer (or at its pin).
struct LensView {
    bool onCube = false;  // the pointer's ray meets the cube, or the lens is pinned
    bool pinned = false;
    int texelX = 0;
    int texelY = 0;
    int face = -1;  // of CUBE_FACES, that the texel was picked on (or pinned on)
    LensSamples samples = LensSamples::Read;
    LensJudge judge = LensJudge::Depth;
    int sampleCount = 0;     // samples a texel, with samples Read
    int samplesOnModel = 0;  // of the picked texel, with samples Read, by the judge
    std::array<float, 4> clearColour{1.0f, 1.0f, 1.0f, 1.0f};  // the offscreen pass's clear values
    float clearedDepth = 1.0f;
    bool resolvedRead = false;              // the picked texel's resolved colour was read
    std::array<int, 4> resolved{};          // and is this, 0 to 255 a channel
    std::vector<LensSample> pickedSamples;  // with samples Read, sampleCount of them
    LensSpanSamples spanSamples;            // with samples Read
    LensFootprint footprint;                // the shader resolve's taps; none with the blit
};

// A line in a long form and a short one for narrow windows.
struct LensText {
    std::string full;
    std::string brief;
};

// The caption line above the panel; "Lens:" becomes "Pinned:" while the lens is pinned.
//   full                                                      brief
//   "Lens: point at the cube"                                 "Lens: point at the cube"
//   "Lens: texel X, Y - K of N samples on the model"          "X,Y: K/N on model"      Read, Depth
//   "Lens: texel X, Y - K of N samples not the clear colour"  "X,Y: K/N not clear"     Read, Colour
//   "Lens: texel X, Y - MSAA off, 1 sample"                   "X,Y: MSAA off"          MsaaOff
//   "Lens: texel X, Y - renderbuffer samples cannot be read; resolved texel only"
//                                                             "X,Y: resolved only" Renderbuffers
//   "Lens: texel X, Y - samples need GLSL 1.50; resolved texel only"
//                                                             "X,Y: no GLSL 1.50"      NoShaders
//   "Lens: no framebuffer objects; nothing rendered to look at"
//                                                             "Lens: no FBOs" NoFramebuffers
LensText lensCaption(const LensView& view);

// The values of the picked texel, one line each, top first; none off the cube or without
// framebuffer objects.
//   "Resolved: R G B A"                                       "R G B A"
//   with the shader resolve, footprintFullLine() and footprintBriefLine() in its place
//   "Sample I at X.XXX, Y.YYY: R G B A depth D.DDDD on the model"     "#I R G B A D.DDD model"
//     ... "background" / "bg" with the Depth judge,
//     ... "drawn" / "drawn" and "clear colour" / "clear" with the Colour judge (Read only)
// With MSAA off the resolved line is the texel's one value: "Value: R G B A (1 sample)" / "R G B
// A".
std::vector<LensText> lensReadout(const LensView& view);

// `text` fitted to `room` glyphs: the full form if it fits, else the brief one, else the brief
// one's first room - 1 glyphs and "~"; empty only with no room at all.
std::string fitText(const LensText& text, int room);
