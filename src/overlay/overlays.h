#pragma once
// The text over the window's picture: MSAA state, render time and key hint in white, the frame
// rate in yellow. Both expect the model-view matrix mode and a viewport over the whole window,
// and leave them so.

// freeglut's fixed-width 8 x 13 bitmap font.
extern void* const overlayFont;

void drawStatusOverlay();
// Also counts the frames and refreshes the rate about once a second.
void drawFrameRate();
