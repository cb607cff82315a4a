/*
 * Marks the partly covered pixels of a reference and sums how far another image differs from it.
 * imageError turns each pixel into a one-pixel ErrorSum and adds it to the totals. meanLevels and
 * offShare divide only at the end, so sums from several images can be added first and each pixel
 * weighs the same.
 */
#include "image_quality.h"

#include <algorithm>
#include <cstdlib>

namespace {

size_t pixelCount(int width, int height) {
    return static_cast<size_t>(width) * static_cast<size_t>(height);
}

}  // namespace

Mask edgeMask(const Image& reference) {
    if (!isWellFormed(reference)) {
        return {};
    }
    Mask edge(pixelCount(reference.width, reference.height));
    for (size_t p = 0; p < edge.size(); ++p) {
        const unsigned char alpha = reference.rgba[4 * p + 3];
        edge[p] = alpha != 0 && alpha != 255 ? 1 : 0;
    }
    return edge;
}

double meanLevels(const ErrorSum& sum) {
    return sum.pixels > 0 ? static_cast<double>(sum.levels) / (3.0 * sum.pixels) : 0.0;
}

double offShare(const ErrorSum& sum) {
    return sum.pixels > 0 ? static_cast<double>(sum.off) / sum.pixels : 0.0;
}

ErrorSum operator+(const ErrorSum& a, const ErrorSum& b) {
    return {a.pixels + b.pixels, a.levels + b.levels, a.off + b.off};
}

ImageError imageError(const Image& image, const Image& reference, const Mask& edge) {
    ImageError error;
    if (!isWellFormed(image) || !isWellFormed(reference) || image.width != reference.width ||
        image.height != reference.height) {
        return error;
    }
    const size_t pixels = pixelCount(image.width, image.height);
    // An empty or wrongly sized mask leaves error.edge at zero without affecting the sum over the
    // whole picture.
    const bool hasEdge = edge.size() == pixels;
    for (size_t p = 0; p < pixels; ++p) {
        int levels = 0;
        int worst = 0;
        for (int c = 0; c < 3; ++c) {
            const int d = std::abs(image.rgba[4 * p + c] - reference.rgba[4 * p + c]);
            levels += d;
            worst = std::max(worst, d);
        }
        // Differences of 10, 17 and 0 give levels 27 and worst 17, which is above OFF_LEVELS, so
        // off is 1.
        const ErrorSum one{1, levels, worst > OFF_LEVELS ? 1 : 0};
        error.whole = error.whole + one;
        if (hasEdge && edge[p] != 0) {
            error.edge = error.edge + one;
        }
    }
    return error;
}
