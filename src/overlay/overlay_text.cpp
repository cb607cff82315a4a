/*
 * Turns the values an overlay shows into strings and window-pixel baselines, without drawing
 * anything. Rows are counted down from windowHeight or up from 1 in steps of OVERLAY_LINE_HEIGHT,
 * and text that ends at the right edge starts its own width to the left of it. keyListPanel fits
 * itself between the status rows and overlayHintsTop, so moving either changes how many keys it
 * lists. The only state kept between calls is the caller's FrameRateCounter.
 */
#include "overlay/overlay_text.h"

#include <algorithm>
#include <cstring>
#include <iomanip>
#include <sstream>

namespace {

const char* const KEY_HINT = "Press SPACE to toggle MSAA.";
const char* const KEYS_HINT = "Press H for the keys.";
// Glyphs of the font reach 2 pixels below their baseline and 11 above it.
constexpr int DESCENT = 2;
constexpr int ASCENT = 11;

}  // namespace

std::vector<OverlayLine> statusOverlayLines(bool msaaOn, int sampleCount, float renderMs,
                                            int windowHeight) {
    std::ostringstream text;
    std::vector<OverlayLine> lines;
    text << "MSAA: ";
    if (msaaOn) {
        text << sampleCount;
    } else {
        text << "0 (off)";
    }
    lines.push_back({text.str(), 1, windowHeight - OVERLAY_LINE_HEIGHT});
    // Empties the stream for reuse; otherwise the second line would repeat the MSAA text.
    text.str("");
    text << "Render-To-Texture Time: " << std::fixed << std::setprecision(3) << renderMs << " ms";
    lines.push_back({text.str(), 1, windowHeight - 2 * OVERLAY_LINE_HEIGHT});
    lines.push_back({KEY_HINT, 1, 1});
    return lines;
}

OverlayLine modeStatusLine(const std::string& text, int index, int windowHeight) {
    // Rows 1 and 2 are the MSAA state and the render time, so index 0 takes row 3, at windowHeight
    // - 39.
    return {text, 1, windowHeight - (3 + index) * OVERLAY_LINE_HEIGHT};
}

std::vector<OverlayLine> guideLines(bool paused, int windowWidth, int windowHeight) {
    std::vector<OverlayLine> lines{{KEYS_HINT, 1, 1 + OVERLAY_LINE_HEIGHT}};
    if (paused) {
        const std::string text = "Paused";
        lines.push_back({text, windowWidth - OVERLAY_GLYPH_WIDTH * static_cast<int>(text.size()),
                         windowHeight - 3 * OVERLAY_LINE_HEIGHT});
    }
    return lines;
}

// The longer hint has 27 characters, which puts the edge at 1 + 8 * 27 = 217.
int overlayHintsRight() {
    return 1 + OVERLAY_GLYPH_WIDTH *
                   static_cast<int>(std::max(std::strlen(KEY_HINT), std::strlen(KEYS_HINT)));
}

int overlayHintsTop() {
    return 1 + OVERLAY_LINE_HEIGHT + ASCENT;
}

OverlayLine frameRateLine(const std::string& text, int windowWidth, int windowHeight) {
    return {text, windowWidth - OVERLAY_GLYPH_WIDTH * static_cast<int>(text.size()),
            windowHeight - OVERLAY_LINE_HEIGHT};
}

OverlayPanel keyListPanel(const Control* controls, std::size_t count, const char* heading,
                          int windowHeight, int modeLines) {
    constexpr int PADDING = 8;
    // Lifts the baseline off the row's bottom: 2 for descenders plus half the 3 spare pixels,
    // rounded down, makes 3.
    const int below = DESCENT + (KEY_LIST_ROW_HEIGHT - OVERLAY_LINE_HEIGHT) / 2;
    // Clear of the last status line's descenders above and of the hints' glyphs below.
    const int top = windowHeight - (2 + std::max(modeLines, 0)) * OVERLAY_LINE_HEIGHT - DESCENT - 4;
    const int lowest = overlayHintsTop() + 4;
    const int room = (top - lowest - 2 * PADDING) / KEY_LIST_ROW_HEIGHT;
    // One row of the room goes to the heading. The clamp to 0 comes before the cast, since a
    // negative room would turn into a huge unsigned count.
    const std::size_t shown = std::min(count, static_cast<std::size_t>(std::max(room - 1, 0)));
    if (shown == 0) {
        return {{}, 0, 0, 0, 0};
    }

    std::size_t termWidth = 0;
    std::size_t briefWidth = 0;
    // Measures every control, shown or not, so the columns keep their place when the window's
    // height changes.
    for (std::size_t i = 0; i < count; ++i) {
        termWidth = std::max(termWidth, std::strlen(controls[i].term));
        briefWidth = std::max(briefWidth, std::strlen(controls[i].brief));
    }
    const int textLeft = PADDING;
    const int briefLeft = textLeft + OVERLAY_GLYPH_WIDTH * static_cast<int>(termWidth + 2);

    OverlayPanel panel;
    const auto baseline = [&](std::size_t row) {
        return top - PADDING - static_cast<int>(row + 1) * KEY_LIST_ROW_HEIGHT + below;
    };
    panel.lines.push_back({heading, textLeft, baseline(0)});
    for (std::size_t i = 0; i < shown; ++i) {
        panel.lines.push_back({controls[i].term, textLeft, baseline(i + 1)});
        panel.lines.push_back({controls[i].brief, briefLeft, baseline(i + 1)});
    }
    panel.left = 0;
    panel.top = top;
    // With a window height of 600 and no mode lines, top is 568 and room is 32, so at most 31 keys
    // fit and the bottom is then 40, above the limit of 29.
    panel.bottom = top - 2 * PADDING - static_cast<int>(shown + 1) * KEY_LIST_ROW_HEIGHT;
    panel.right =
        std::max(briefLeft + OVERLAY_GLYPH_WIDTH * static_cast<int>(briefWidth),
                 textLeft + OVERLAY_GLYPH_WIDTH * static_cast<int>(std::strlen(heading))) +
        PADDING;
    return panel;
}

// The seconds must not be 0; refreshFrameRate passes at least 1.0. 90 frames in 1.5 seconds give
// "60.0 FPS".
std::string formatFrameRate(int frames, double seconds) {
    std::ostringstream text;
    text << std::fixed << std::setprecision(1) << static_cast<double>(frames) / seconds << " FPS";
    return text.str();
}

bool refreshFrameRate(FrameRateCounter& counter, double elapsedSeconds) {
    if (elapsedSeconds < 1.0) {
        return false;
    }
    counter.text = formatFrameRate(counter.frameCount, elapsedSeconds);
    counter.frameCount = 0;
    return true;
}
