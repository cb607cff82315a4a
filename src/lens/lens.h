#pragma once
// The lens: a panel in the window's bottom-right corner that shows, enlarged, the texels of the
// offscreen image around the one under the pointer (or the one it is pinned on), each filled
// with its resolved colour, and over each texel one mark per sample where the driver puts that
// sample in the pixel, in the sample's own colour; above it a caption and the picked texel's
// values. Nothing of it runs while lensShown is false.

#include "lens/lens_caption.h"

// What the lens finds at the pointer (pointerX, pointerY) through the orbit camera, or at its
// pin, and what it can read of the samples there: the picked texel's resolved colour, and each
// sample's colour, depth and whether it lies on the model for every texel the panel shows, by
// one read-back. Called right after the offscreen pass, so that the values are this frame's and
// the window pass needs no framebuffer or multisample texture of the lens's. Makes the lens's
// programs and read-back framebuffer the first time they are needed (lensProgram,
// lensMarksProgram, lensReadoutFramebuffer, lensReadoutRenderbuffer; released by
// releaseGlObjects) and takes the sample positions the target recorded.
// Leaves the framebuffer bindings, the viewport and the texture bindings as it found them.
LensView lookThroughLens();

// Draws the panel, its caption and readout for `view` over whatever is bound for drawing, in
// window pixels (windowWidth x windowHeight, the viewport covering them), lensSpan texels
// across. Expects the model-view matrix mode, and leaves the matrices, the enabled
// capabilities, the polygon mode, the texture bindings and renderTexture's filters as it found
// them, program 0 in use.
void drawLensPanel(const LensView& view);

// lookThroughLens, then drawLensPanel.
void drawLens();

// Pins the lens on the texel under the pointer, or with the lens pinned unpins it. With the
// pointer off the cube there is nothing to pin and the lens stays as it is.
void toggleLensPin();

// Shows fewer texels across (zoomIn) or more, as nextLensSpan steps lensSpan.
void zoomLens(bool zoomIn);
