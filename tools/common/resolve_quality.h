#pragma once
// What a resolve's kernel buys and costs, beside image_quality.h's error against the box-filtered
// reference: a reference filtered with the same kernel, the error in the ring of fully covered
// pixels just inside the outline, and the width of a straight edge. Plain functions over pixel
// buffers; no GL.

#include "image.h"
#include "image_quality.h"

#include <cstddef>

// `large`, `scale` times the size wanted on each side, filtered down with kernel `kernel` of the
// resolve's table (resolve/resolve_kernels.h) at `radius` (pixels of the result): each pixel the
// mean of the large pixels whose centres lie within the radius of its centre, each weighted by the
// kernel at that distance, then clamped and rounded to a level; alpha likewise. Pixels past the
// border are read at the border, as the shader resolve reads its neighbours. Empty (0 x 0) when
// `large` is not well formed, scale is below 1 or does not divide both sides, the kernel is not
// in the table or its weights come to nothing.
Image kernelFilter(const Image& large, int scale, std::size_t kernel, double radius);

// The ring inside the outline, from a reference whose alpha is the model's coverage (as
// renderReference makes it): the pixels the model covers fully (alpha 255: every supersample of
// the pixel on the model) with a pixel it covers in part (alpha 1 to 254, edgeMask's) within
// their 5 x 5 neighbourhood, that is no more than 2 pixels away across, down or diagonally. Set
// to 1. Empty when the image is not well formed.
Mask ringMask(const Image& reference);

// The error of `image` against `reference` over ringMask(reference)'s pixels.
ErrorSum ringError(const Image& image, const Image& reference);

// The 10 to 90% width of a straight edge that crosses every row once, in pixels: along each row,
// the mean of R, G and B goes from its level at the row's first pixel to its level at the last;
// the positions where it first comes 10% and 90% of the way are found between pixel centres by
// linear interpolation, and their distance apart is the row's width. The mean over the rows whose
// two ends differ by at least 64 levels (others are skipped); -1 when no row does.
double edgeWidth(const Image& image);
