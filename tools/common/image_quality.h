#pragma once
// How close an image comes to a reference: the box filter that makes a reference from a larger
// rendering, the mask of the reference's edge pixels and the error against it. Plain functions
// over pixel buffers; no GL.

#include <cstddef>
#include <vector>

// RGBA bytes, bottom row first, width * height * 4 of them.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba;
};

// True when the buffer holds width * height pixels of a non-empty image.
bool isWellFormed(const Image& image);

// Each scale x scale block of `large` averaged, rounded to the nearest level, into one pixel.
// Empty (0 x 0) when `large` is not well formed, scale is below 1 or does not divide both sides.
Image boxFilter(const Image& large, int scale);

// For a large image whose pixels are `covered` (row-major, as the image) or background: the
// small image's pixels whose scale x scale block is partly covered, neither background nor fully
// covered. Empty when the sizes do not fit together as for boxFilter.
std::vector<bool> edgeMask(const std::vector<bool>& covered, int largeWidth, int largeHeight,
                           int scale);

// What a pixel counts as off by: more than this many levels in its worst channel.
constexpr int OFF_LEVELS = 16;

// Absolute differences of a set of pixels, summed so that sets can be pooled.
struct ErrorSum {
    long long pixels = 0;
    long long levels = 0;  // |difference| over the R, G and B channels of every pixel
    long long off = 0;     // pixels with a channel more than OFF_LEVELS away
};

// The mean absolute difference per channel, in 8-bit levels; 0 for no pixels.
double meanLevels(const ErrorSum& sum);
// The share of the pixels off by more than OFF_LEVELS, 0 to 1; 0 for no pixels.
double offShare(const ErrorSum& sum);
// `a` and `b` together.
ErrorSum operator+(const ErrorSum& a, const ErrorSum& b);

// The error of `image` against `reference` over the pixels of the image both as a whole and
// where `edge` (one flag a pixel; empty or of another size means none) is set. Alpha is left out:
// everything the pass draws is opaque. Both sums are empty when the images differ in size or are
// not well formed.
struct ImageError {
    ErrorSum edge;
    ErrorSum whole;
};
ImageError imageError(const Image& image, const Image& reference, const std::vector<bool>& edge);
