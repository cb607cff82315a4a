/*
 * Captures how the picked texel was resolved this frame and presents it as readout text and as
 * rings in the panel. chosenFootprint() takes kernel, radius, taps and sample positions from the
 * resolve code into one LensFootprint; the two text functions and drawFootprintRings() then work
 * from that copy alone. Each tap refers to its sample by an index into the footprint's positions,
 * so the two lists must come from the same resolve. The rings are issued in window pixels, so the
 * caller's matrices must map them so.
 */
#include "lens/lens_footprint.h"

#include "resolve/resolve_control.h"
#include "resolve/resolve_kernels.h"
#include "resolve/resolve_program.h"
#include "shared/gl_entry_points.h"
#include "shared/state.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr int RING_SEGMENTS = 24;
constexpr float PI = 3.14159265f;
const float POSITIVE_COLOR[] = {0.0f, 0.9f, 1.0f};
const float NEGATIVE_COLOR[] = {0.9f, 0.05f, 0.05f};
// The faintest ring, so that a tap of little weight still shows as one.
constexpr float LEAST_OPACITY = 0.3f;

// An index outside the table, such as the blit's -1, gives an empty name instead of reading past
// RESOLVE_KERNELS.
std::string kernelName(const LensFootprint& footprint) {
    if (footprint.kernel < 0 || footprint.kernel >= static_cast<int>(RESOLVE_KERNEL_COUNT)) {
        return "";
    }
    return RESOLVE_KERNELS[footprint.kernel].name;
}

}  // namespace

LensFootprint chosenFootprint() {
    // The very taps the offscreen pass resolved with.
    LensFootprint footprint;
    footprint.taps = chosenResolveTaps();
    // Without taps the defaults stand (kernel -1, radius 0, no positions), and the positions are
    // not asked for.
    if (!footprint.taps.empty()) {
        footprint.positions = chosenResolvePositions();
        footprint.kernel = resolveKernel;
        footprint.radius = resolveRadius;
    }
    return footprint;
}

std::string footprintFullLine(const LensFootprint& footprint, const std::string& rgba) {
    char radius[32];
    std::snprintf(radius, sizeof radius, "%.2f", footprint.radius);
    return "Resolved by " + kernelName(footprint) + ", radius " + radius + " px, from " +
           std::to_string(footprint.taps.size()) + " samples: " + rgba;
}

std::string footprintBriefLine(const LensFootprint& footprint, const std::string& rgba) {
    return kernelName(footprint) + "/" + std::to_string(footprint.taps.size()) + ": " + rgba;
}

void drawFootprintRings(const LensFootprint& footprint, const FootprintCells& cells) {
    double largest = 0.0;
    for (const ResolveTap& tap : footprint.taps) {
        largest = std::max(largest, std::fabs(tap.weight));
    }
    // No taps, or only zero weights: leaving here keeps the division by largest below from being
    // 0/0.
    if (!(largest > 0.0)) {
        return;
    }
    const float inner = cells.markReach;
    // The ring is at least a pixel wide, even where samples crowd: reach 4 and distance 6 give
    // max(5, 2.88) = 5, while distance 20 gives 9.6.
    const float outer = std::max(inner + 1.0f, FOOTPRINT_RING_SHARE * cells.nearestDistance);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    for (const ResolveTap& tap : footprint.taps) {
        if (tap.dx < cells.loDx || tap.dx > cells.hiDx || tap.dy < cells.loDy ||
            tap.dy > cells.hiDy || tap.sample < 0 ||
            tap.sample >= static_cast<int>(footprint.positions.size())) {
            continue;
        }
        const SamplePoint& at = footprint.positions[static_cast<std::size_t>(tap.sample)];
        // Whole cells from the picked one plus the sample's place within its cell: pickedLeft 100,
        // cell 20, dx -1 and x 0.25 give 100 - 0.75 * 20 = 85.
        const float cx =
            cells.pickedLeft + (static_cast<float>(tap.dx) + static_cast<float>(at.x)) * cells.cell;
        const float cy = cells.pickedBottom +
                         (static_cast<float>(tap.dy) + static_cast<float>(at.y)) * cells.cell;
        const float* colour = tap.weight < 0.0 ? NEGATIVE_COLOR : POSITIVE_COLOR;
        // A quarter of the largest weight gives 0.3 + 0.7 * 0.5 = 0.65.
        const float opacity =
            LEAST_OPACITY +
            (1.0f - LEAST_OPACITY) * static_cast<float>(std::sqrt(std::fabs(tap.weight) / largest));
        glColor4f(colour[0], colour[1], colour[2], opacity);
        glBegin(GL_QUAD_STRIP);
        // The last step repeats the first angle, which closes the strip: 25 pairs of vertices make
        // 24 quads.
        for (int i = 0; i <= RING_SEGMENTS; ++i) {
            const float angle = 2.0f * PI * static_cast<float>(i) / RING_SEGMENTS;
            glVertex2f(cx + inner * std::cos(angle), cy + inner * std::sin(angle));
            glVertex2f(cx + outer * std::cos(angle), cy + outer * std::sin(angle));
        }
        glEnd();
    }
    glDisable(GL_BLEND);
}
