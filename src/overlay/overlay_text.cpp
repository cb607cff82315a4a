#include "overlay/overlay_text.h"

#include <iomanip>
#include <sstream>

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
    text.str("");
    text << "Render-To-Texture Time: " << std::fixed << std::setprecision(3) << renderMs << " ms";
    lines.push_back({text.str(), 1, windowHeight - 2 * OVERLAY_LINE_HEIGHT});
    lines.push_back({"Press SPACE to toggle MSAA.", 1, 1});
    return lines;
}

OverlayLine frameRateLine(const std::string& text, int windowWidth, int windowHeight) {
    return {text, windowWidth - OVERLAY_GLYPH_WIDTH * static_cast<int>(text.size()),
            windowHeight - OVERLAY_LINE_HEIGHT};
}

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
