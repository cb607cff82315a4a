#include "bench_quality.h"

#include "app/frame.h"

namespace {

// One turn about Y takes 36 seconds of the spin.
constexpr double SECONDS_PER_TURN = 36.0;

}  // namespace

SpinAngles qualityPose(int index) {
    return spinAngles(SECONDS_PER_TURN * index / QUALITY_POSES);
}

QualityReferences makeQualityReferences() {
    QualityReferences references;
    references.scale = referenceScale();
    if (references.scale == 0) {
        return references;
    }
    for (int i = 0; i < QUALITY_POSES; ++i) {
        references.poses.push_back(renderReference(qualityPose(i), references.scale));
        for (unsigned char edge : references.poses.back().edge) {
            references.edgePixels += edge != 0 ? 1 : 0;
        }
    }
    return references;
}

ImageError measureQuality(const QualityReferences& references) {
    ImageError pooled;
    for (size_t i = 0; i < references.poses.size(); ++i) {
        renderOffscreenPass(qualityPose(static_cast<int>(i)));
        const Reference& reference = references.poses[i];
        const ImageError error = imageError(offscreenImage(), reference.image, reference.edge);
        pooled.edge = pooled.edge + error.edge;
        pooled.whole = pooled.whole + error.whole;
    }
    return pooled;
}
