#pragma once
// What the overlays say and where: pure functions of the values they show.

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
// The frame-rate text, ending at the window's right edge on the top line.
OverlayLine frameRateLine(const std::string& text, int windowWidth, int windowHeight);
// "N.N FPS" for `frames` drawn in `seconds`.
std::string formatFrameRate(int frames, double seconds);

// The frame-rate overlay's counting between refreshes.
struct FrameRateCounter {
    int frameCount = 0;
    std::string text = "0.0 FPS";
};

// With one second or more gone since the last refresh, refreshes the text from the frames counted
// (the current one included), starts a new count and returns true: the caller then restarts its
// stopwatch.
bool refreshFrameRate(FrameRateCounter& counter, double elapsedSeconds);
