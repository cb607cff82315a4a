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
                int here[4] = {0, 0, 0, 0};
                for (int dx = 0; dx < scale; ++dx, p += 4) {
                    for (int c = 0; c < 4; ++c) {
                        here[c] += p[c];
                    }
                }
                int* sum = &sums[4 * static_cast<size_t>(x)];
                for (int c = 0; c < 4; ++c) {
                    sum[c] += here[c];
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
        if (hasEdge && edge[p] != 0) {
            error.edge = error.edge + one;
        }
    }
    return error;
}
