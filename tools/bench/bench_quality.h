#pragma once
// What MSAA buys: the offscreen pass's image at fixed spin poses against the supersampled
// reference of each pose, box-filtered and filtered with the row's resolve kernel, its error in
// the ring inside the outline, and the width of a straight edge. The figures need no timing: the
// same driver gives the same ones on any machine.

#include "image_quality.h"
#include "reference_image.h"

#include <vector>

// Spin poses per row, an eighth of a turn about the vertical axis apart.
constexpr int QUALITY_POSES = 8;

// The angles of pose `index`, 0 to QUALITY_POSES - 1.
SpinAngles qualityPose(int index);

// A kernel of the resolve's table at a radius, as a row resolves with it.
struct KernelChoice {
    int kernel = -1;  // -1 for the blit
    double radius = 0.0;
};

// The supersampled image of every pose filtered with one kernel at one radius.
struct FilteredReference {
    KernelChoice choice;
    std::vector<Image> poses;
};

// The references of every pose, made once and shared by every row.
struct QualityReferences {
    int scale = 0;  // 0 when the driver could not make even a target of the pass's own size
    std::vector<Reference> poses;
    std::vector<FilteredReference> filtered;
    long long edgePixels = 0;  // over all poses
};

// Renders each pose's reference at the largest scale up to REFERENCE_SCALE that the driver
// allows, box-filtered and filtered with each of `kernels` (the blits' among them need none: the
// box reference is theirs). Leaves the window's framebuffer bound.
QualityReferences makeQualityReferences(const std::vector<KernelChoice>& kernels);

// One row's figures, pooled over the poses.
struct RowQuality {
    ImageError box;  // against the box-filtered reference
    ImageError
        kernel;     // against the reference filtered with the row's kernel; the box's for a blit
    ErrorSum ring;  // against the box-filtered reference, over ringMask's pixels
    double edgeWidth = -1.0;  // of the straight edge (drawStraightEdge), edgeWidth's
};

// The flat, lit quad whose right side is the straight edge: everything of the pass's image left
// of a line from a quarter of the width in from the left at the bottom to a quarter in from the
// right at the top, at the teapot's material under its light and facing the camera, so one colour
// throughout. Drawn in the place of the model, under the pass's own shading and resolve.
void drawStraightEdge();

// Runs the offscreen pass as the program's state has it now (msaaOn, the render targets,
// shadingMode, the resolve) at every pose and pools its error against the references, the
// filtered ones of `kernel`; then over the straight edge.
RowQuality measureQuality(const QualityReferences& references, const KernelChoice& kernel);
