/*
 * Scores the offscreen pass's image against references rendered at the same fixed poses.
 * makeQualityReferences comes first and its result serves every row; measureQuality then renders
 * each pose again under the current state and adds up the errors. The two are matched by pose
 * index and, for filtered references, by kernel and radius. Rendering goes through the program's
 * shared state and OpenGL, so a current context is needed.
 */
#include "bench_quality.h"

#include "app/frame.h"
#include "resolve_quality.h"

#include <GL/gl.h>

namespace {

// One turn about Y takes 36 seconds of the spin.
constexpr double SECONDS_PER_TURN = 36.0;

// The radius is compared exactly: a row must pass the very value given to makeQualityReferences,
// or its filtered reference is not found.
bool same(const KernelChoice& a, const KernelChoice& b) {
    return a.kernel == b.kernel && a.radius == b.radius;
}

const FilteredReference* filteredOf(const QualityReferences& references,
                                    const KernelChoice& kernel) {
    for (const FilteredReference& filtered : references.filtered) {
        if (same(filtered.choice, kernel)) {
            return &filtered;
        }
    }
    return nullptr;
}

// Swaps the shared drawing hook for one pass and puts it back, so that later passes draw the model
// again.
double straightEdgeWidth() {
    void (*const model)() = drawOffscreenModel;
    drawOffscreenModel = drawStraightEdge;
    renderOffscreenPass(SpinAngles{0.0f, 0.0f, 0.0f});
    drawOffscreenModel = model;
    return edgeWidth(offscreenImage());
}

}  // namespace

SpinAngles qualityPose(int index) {
    // The product is a double before the division, so nothing is truncated: pose 1 is at 36 * 1 /
    // 8 = 4.5 seconds.
    return spinAngles(SECONDS_PER_TURN * index / QUALITY_POSES);
}

QualityReferences makeQualityReferences(const std::vector<KernelChoice>& kernels) {
    QualityReferences references;
    references.scale = referenceScale();
    // With no poses stored, measureQuality's loop does not run and only the edge width is
    // measured.
    if (references.scale == 0) {
        return references;
    }
    for (const KernelChoice& kernel : kernels) {
        // Leaves out blits and repeated choices, so each distinct kernel and radius is filtered
        // once per pose.
        if (kernel.kernel >= 0 && filteredOf(references, kernel) == nullptr) {
            references.filtered.push_back({kernel, {}});
        }
    }
    for (int i = 0; i < QUALITY_POSES; ++i) {
        // One large image serves the box filter and every kernel. Each list grows by one per pose,
        // which keeps poses[i] the same pose in all of them.
        const Image large = renderSupersampled(qualityPose(i), references.scale);
        Reference reference;
        reference.image = boxFilter(large, references.scale);
        reference.edge = edgeMask(reference.image);
        for (unsigned char edge : reference.edge) {
            references.edgePixels += edge != 0 ? 1 : 0;
        }
        references.poses.push_back(reference);
        for (FilteredReference& filtered : references.filtered) {
            filtered.poses.push_back(kernelFilter(large, references.scale,
                                                  static_cast<std::size_t>(filtered.choice.kernel),
                                                  filtered.choice.radius));
        }
    }
    return references;
}

void drawStraightEdge() {
    // With both matrices at identity the vertices are clip coordinates, so the slanted side runs
    // from x = -0.5 at the bottom to 0.5 at the top whatever the camera. The push and pop pairs
    // restore the caller's matrices.
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glBegin(GL_QUADS);
    glNormal3f(0.0f, 0.0f, 1.0f);
    glVertex2f(-1.0f, -1.0f);
    glVertex2f(-0.5f, -1.0f);
    glVertex2f(0.5f, 1.0f);
    glVertex2f(-1.0f, 1.0f);
    glEnd();
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
}

RowQuality measureQuality(const QualityReferences& references, const KernelChoice& kernel) {
    RowQuality quality;
    const FilteredReference* filtered = filteredOf(references, kernel);
    for (size_t i = 0; i < references.poses.size(); ++i) {
        renderOffscreenPass(qualityPose(static_cast<int>(i)));
        const Reference& reference = references.poses[i];
        const Image image = offscreenImage();
        const ImageError box = imageError(image, reference.image, reference.edge);
        // A blit, or a kernel without a filtered reference, takes the box figures for its kernel
        // columns too.
        const ImageError own =
            filtered != nullptr ? imageError(image, filtered->poses[i], reference.edge) : box;
        quality.box.edge = quality.box.edge + box.edge;
        quality.box.whole = quality.box.whole + box.whole;
        quality.kernel.edge = quality.kernel.edge + own.edge;
        quality.kernel.whole = quality.kernel.whole + own.whole;
        quality.ring = quality.ring + ringError(image, reference.image);
    }
    quality.edgeWidth = straightEdgeWidth();
    return quality;
}
