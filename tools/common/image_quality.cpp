#include "image_quality.h"

#include <algorithm>
#include <cstdlib>

namespace {

bool fitsScale(int largeWidth, int largeHeight, int scale) {
    return scale >= 1 && largeWidth > 0 && largeHeight > 0 && largeWidth % scale == 0 &&
           largeHeight % scale == 0;
}

size_t pixelCount(int width, int height) {
    return static_cast<size_t>(width) * static_cast<size_t>(height);
}

}  // namespace

bool isWellFormed(const Image& image) {
    return image.width > 0 && image.height > 0 &&
           image.rgba.size() == pixelCount(image.width, image.height) * 4;
}

Image boxFilter(const Image& large, int scale) {
    if (!isWellFormed(large) || !fitsScale(large.width, large.height, scale)) {
        return {};
    }
    Image small;
    small.width = large.width / scale;
    small.height = large.height / scale;
    small.rgba.resize(pixelCount(small.width, small.height) * 4);
    const int block = scale * scale;
    // Row by row, in the order the bytes lie: a reference is some 16 MB.
    std::vector<int> sums(static_cast<size_t>(small.width) * 4);
    for (int y = 0; y < small.height; ++y) {
        std::fill(sums.begin(), sums.end(), 0);
        for (int dy = 0; dy < scale; ++dy) {
            const unsigned char* p =
                &large.rgba[4 * static_cast<size_t>(y * scale + dy) * large.width];
            for (int x = 0; x < small.width; ++x) {
                int* sum = &sums[4 * static_cast<size_t>(x)];
                for (int dx = 0; dx < scale; ++dx, p += 4) {
                    sum[0] += p[0];
                    sum[1] += p[1];
                    sum[2] += p[2];
                    sum[3] += p[3];
                }
            }
        }
        unsigned char* out = &small.rgba[4 * static_cast<size_t>(y) * small.width];
        for (size_t i = 0; i < sums.size(); ++i) {
            out[i] = static_cast<unsigned char>((sums[i] + block / 2) / block);
        }
    }
    return small;
}

std::vector<bool> edgeMask(const std::vector<bool>& covered, int largeWidth, int largeHeight,
                           int scale) {
    if (!fitsScale(largeWidth, largeHeight, scale) ||
        covered.size() != pixelCount(largeWidth, largeHeight)) {
        return {};
    }
    const int smallWidth = largeWidth / scale;
    const int smallHeight = largeHeight / scale;
    std::vector<bool> edge(pixelCount(smallWidth, smallHeight), false);
    std::vector<int> counts(smallWidth);
    for (int y = 0; y < smallHeight; ++y) {
        std::fill(counts.begin(), counts.end(), 0);
        for (int dy = 0; dy < scale; ++dy) {
            auto sample =
                covered.begin() + static_cast<std::ptrdiff_t>(y * scale + dy) * largeWidth;
            for (int x = 0; x < smallWidth; ++x) {
                for (int dx = 0; dx < scale; ++dx, ++sample) {
                    counts[x] += *sample ? 1 : 0;
                }
            }
        }
        for (int x = 0; x < smallWidth; ++x) {
            edge[static_cast<size_t>(y) * smallWidth + x] =
                counts[x] > 0 && counts[x] < scale * scale;
        }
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

ImageError imageError(const Image& image, const Image& reference, const std::vector<bool>& edge) {
    ImageError error;
    if (!isWellFormed(image) || !isWellFormed(reference) || image.width != reference.width ||
        image.height != reference.height) {
        return error;
    }
    const size_t pixels = pixelCount(image.width, image.height);
    const bool hasEdge = edge.size() == pixels;
    for (size_t p = 0; p < pixels; ++p) {
        int levels = 0;
        int worst = 0;
        for (int c = 0; c < 3; ++c) {
            const int d = std::abs(image.rgba[4 * p + c] - reference.rgba[4 * p + c]);
            levels += d;
            worst = std::max(worst, d);
        }
        const ErrorSum one{1, levels, worst > OFF_LEVELS ? 1 : 0};
        error.whole = error.whole + one;
        if (hasEdge && edge[p]) {
            error.edge = error.edge + one;
        }
    }
    return error;
}
