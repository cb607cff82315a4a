#pragma once
// What MSAA buys: the offscreen pass's image at fixed spin poses against the supersampled
// reference of each pose. The figures need no timing: the same driver gives the same ones on
// any machine.

#include "image_quality.h"
#include "reference_image.h"

#include <vector>

// Spin poses per row, an eighth of a turn about the vertical axis apart.
constexpr int QUALITY_POSES = 8;

// The angles of pose `index`, 0 to QUALITY_POSES - 1.
SpinAngles qualityPose(int index);

// The references of every pose, made once and shared by every row.
struct QualityReferences {
    int scale = 0;  // 0 when the driver could not make even a target of the pass's own size
    std::vector<Reference> poses;
    long long edgePixels = 0;  // over all poses
};

// Renders each pose's reference at the largest scale up to REFERENCE_SCALE that the driver
// allows. Leaves the window's framebuffer bound.
QualityReferences makeQualityReferences();

// Runs the offscreen pass as the program's state has it now (msaaOn, the render targets,
// drawOffscreenModel) at every pose and pools its error against the references.
ImageError measureQuality(const QualityReferences& references);
