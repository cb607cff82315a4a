#pragma once
// The text over the window's picture: MSAA state, render time and key hint in white, the frame
// rate in yellow, and on request the key list in white over a dark backing. All three expect the
// model-view matrix mode and a viewport over the whole window, and leave them so.

#include <string>

// freeglut's fixed-width 8 x 13 bitmap font.
extern void* const overlayFont;

// One unit is one window pixel, origin at the bottom-left corner: pushes the model-view and
// projection matrices and sets them up for drawing over the window. endWindowPixels pops both and
// leaves the model-view matrix mode current.
void beginWindowPixels();
void endWindowPixels();

void drawStatusOverlay();
// Also counts the frames and refreshes the rate about once a second.
void drawFrameRate();
// "Press H for the keys." above the key hint, and "Paused" while the spin is paused.
void drawGuideLines();

// A status line of the program's own modes in white, `index` lines below the render time.
void drawModeStatusLine(const std::string& text, int index);

// The keys and mouse actions in a panel at the top left, below the status lines, `modeLines` of
// which are the modes' own.
void drawKeyList(int modeLines = 0);
