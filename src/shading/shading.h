#pragma once
// How the multisample pass shades the model, as s chooses: the choice, the GL state each mode
// draws with, and its status line.

#include <string>

// Moves shadingMode on to the next mode the driver can run, passing over the others and
// recording the first one passed over in shadingPassedOver (-1 for none); builds a mode's program
// the first time it is chosen. Shows the status line from then on. Needs the current context.
void cycleShadingMode();

// Whether the driver runs `mode`: it has what the mode needs and the mode's program builds (built
// here the first time). The key passes over the modes it does not run. Needs the current context.
bool shadingModeRuns(int mode);

// The GL state `mode` draws the model with, set before and undone after it: nothing for
// SHADING_AT_PIXEL_CENTRE. The draw framebuffer is bound first: the true centroid reads its
// sample positions.
void beginShading(int mode);
void endShading(int mode);

// The text of the shading's status line, shown once s has been pressed (shadingLineShown).
std::string shadingStatusLine();
