#pragma once
// The picked texel's footprint under the shader resolve: the samples, its own and its
// neighbours', that the chosen kernel weighs into it, how the panel marks them, and what the
// readout says of them. Empty with the blit, which leaves the lens as it always was.

#include "resolve/resolve_taps.h"

#include <array>
#include <string>
#include <vector>

// The kernel and radius the picked texel was resolved with and every tap of it, from the sample
// positions the GL reports; no taps when the blit made it.
struct LensFootprint {
    int kernel = -1;  // an index into RESOLVE_KERNELS, -1 for the blit
    double radius = 0.0;
    std::vector<SamplePoint> positions;  // the target's samples, in the driver's order
    std::vector<ResolveTap> taps;
};

// The footprint of the resolve the offscreen pass ran this frame: with MSAA on and the shader
// resolve chosen and built, resolveTaps() for its kernel and radius; else empty, calling no GL.
LensFootprint chosenFootprint();

// The readout's resolved line under a kernel, "Resolved by Gaussian, radius 1.00 px, from 36
// samples: R G B A", and its brief form, "Gaussian/36: R G B A"; `rgba` is "R G B A".
std::string footprintFullLine(const LensFootprint& footprint, const std::string& rgba);
std::string footprintBriefLine(const LensFootprint& footprint, const std::string& rgba);

// How much of the nearest distance between two samples a weight ring reaches out to from its
// sample: rings of neighbouring samples stay apart.
constexpr float FOOTPRINT_RING_SHARE = 0.48f;

// Where the panel shows the picked texel's cell (bottom-left corner and side, window pixels),
// which neighbours of it lie in the image (offsets from it, inclusive), the reach of a sample's
// mark and the nearest distance between two samples, in pixels.
struct FootprintCells {
    float pickedLeft;
    float pickedBottom;
    float cell;
    int loDx, hiDx, loDy, hiDy;
    float markReach;
    float nearestDistance;
};

// A ring round each tap's mark, from the mark's rim out to FOOTPRINT_RING_SHARE of the nearest
// distance: cyan for a positive weight, red for a negative one (a lobe below zero), its opacity
// 0.3 for the lightest tap rising with the square root of the weight's size to 1 for the
// heaviest. Taps in neighbours beyond the image's edge, which the resolve reads at the edge, have
// no cell and no ring. Fixed function, in window pixels, blending for the time of the drawing.
void drawFootprintRings(const LensFootprint& footprint, const FootprintCells& cells);
