#pragma once
// The yardstick for the offscreen pass's anti-aliasing: the same pass rendered single-sampled at
// several times the size and box-filtered down, and the pass's own image, both read back from
// framebuffers and textures of their own (never from the window). Needs the program's start-up
// (entry points, GL state, renderTexture) and a current context.

#include "app/frame.h"
#include "image_quality.h"

#include <vector>

// The scale the reference is made at where the driver allows: 2048 x 2048 for the 256 x 256 pass.
constexpr int REFERENCE_SCALE = 8;

// The largest scale from 1 to `wanted` at which a side of `side` pixels stays within `limit`;
// 0 when not even 1 does.
int scaleWithin(int wanted, int side, int limit);

// The largest scale up to `wanted` at which the driver makes a complete single-sample target of
// the pass's size times it, within its renderbuffer and viewport limits; 0 when none.
int referenceScale(int wanted = REFERENCE_SCALE);

// The pass's picture at `angles` as a perfect anti-aliasing would give it, with the share of each
// pixel that the model covers as alpha, and its edge pixels: those that the model covers in part.
struct Reference {
    Image image;
    Mask edge;
};

// The pass's camera and model at `angles` drawn into a single-sample target `scale` times the
// pass's size on each side, over the pass's white cleared transparent, as read back: the model's
// fragments opaque, so that a filter of it averages alpha into coverage. Leaves the window's
// framebuffer bound. Empty (0 x 0) when the driver cannot make the target.
Image renderSupersampled(const SpinAngles& angles, int scale);

// renderSupersampled's image box-filtered down. Its alpha is the
// model's coverage, which gives the edge pixels; its colour is the pass's. Leaves the window's
// framebuffer bound. Empty (image 0 x 0) when the driver cannot make the target.
Reference renderReference(const SpinAngles& angles, int scale);

// renderTexture's full-size level, as the last offscreen pass left it.
Image offscreenImage();
