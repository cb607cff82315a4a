#pragma once
// How close an image comes to a reference: the mask of the reference's edge pixels and the error
// against it. Plain functions over pixel buffers; no GL.

#include "image.h"

#include <cstddef>
#include <vector>

// One byte a pixel, row-major as the image it goes with: nonzero where the pixel is set.
using Mask = std::vector<unsigned char>;

// For a reference whose alpha is the model's coverage (0 where a pixel is all background, 255
// where the model covers all of it, as boxFilter leaves an image whose model is opaque over a
// clear background): the pixels covered in part, set to 1. Exact up to 510 samples a pixel, past
// which one covered sample rounds to 0. Empty when the image is not well formed.
Mask edgeMask(const Image& reference);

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
// where `edge` (empty or of another size means no pixel) is set. Alpha is left out:
// everything the pass draws is opaque. Both sums are empty when the images differ in size or are
// not well formed.
struct ImageError {
    ErrorSum edge;
    ErrorSum whole;
};
ImageError imageError(const Image& image, const Image& reference, const Mask& edge);
