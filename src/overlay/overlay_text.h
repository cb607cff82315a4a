#pragma once
// What the overlays say and where: pure functions of the values they show.

#include "shared/controls.h"

#include <cstddef>
#include <string>
#include <vector>

// Glyph advance and line spacing of the overlay font.
constexpr int OVERLAY_GLYPH_WIDTH = 8;
constexpr int OVERLAY_LINE_HEIGHT = 13;

struct OverlayLine {
    std::string text;
    int x;  // window pixels from the bottom-left corner
    int y;
};

// The MSAA line and the render time top-left, the key hint bottom-left.
std::vector<OverlayLine> statusOverlayLines(bool msaaOn, int sampleCount, float renderMs,
                                            int windowHeight);
// A status line of the program's own modes, `index` lines below the render time (0 the first).
OverlayLine modeStatusLine(const std::string& text, int index, int windowHeight);
// The program's own lines beside those: "Press H for the keys." on the line above the key hint,
// and while the spin is paused "Paused" on the line below the render time's (the third from the
// top), ending at the window's right edge.
std::vector<OverlayLine> guideLines(bool paused, int windowWidth, int windowHeight);
// The box the two hint lines at the bottom left fill: its right edge and its top, window pixels.
int overlayHintsRight();
int overlayHintsTop();
// The frame-rate text, ending at the window's right edge on the top line.
OverlayLine frameRateLine(const std::string& text, int windowWidth, int windowHeight);
// "N.N FPS" for `frames` drawn in `seconds`.
std::string formatFrameRate(int frames, double seconds);

// Text over a dark backing.
struct OverlayPanel {
    std::vector<OverlayLine> lines;
    // The backing, window pixels from the bottom-left corner; empty (left == right) when the
    // panel has nothing to show.
    int left, bottom, right, top;
};

// Rows of the key list, baseline to baseline.
constexpr int KEY_LIST_ROW_HEIGHT = 16;

// The key list at the top left, below the status lines (the MSAA state's, the render time's and
// `modeLines` more): the heading, then one row per control with its term in a column of its own
// and its brief meaning beside it. Rows that would come down to the key hint's line are left out,
// the last ones first; a window too low for the heading and one row gets an empty panel.
OverlayPanel keyListPanel(const Control* controls, std::size_t count, const char* heading,
                          int windowHeight, int modeLines = 0);

// The frame-rate overlay's counting between refreshes.
struct FrameRateCounter {
    int frameCount = 0;
    std::string text = "0.0 FPS";
};

// With one second or more gone since the last refresh, refreshes the text from the frames counted
// (the current one included), starts a new count and returns true: the caller then restarts its
// stopwatch.
bool refreshFrameRate(FrameRateCounter& counter, double elapsedSeconds);
