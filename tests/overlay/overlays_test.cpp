#include "overlay/overlays.h"

#include "gl_startup.h"
#include "platform/perf_counter.h"
#include "shared/state.h"
#include "support/offscreen_target.h"

#include <GL/glut.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int WIDTH = 320;
constexpr int HEIGHT = 40;
const char GLYPHS[] = "0123456789. FPS";

using Image = std::vector<unsigned char>;
using Clock = std::chrono::steady_clock;

double secondsOf(Clock::time_point t) {
    return std::chrono::duration<double>(t.time_since_epoch()).count();
}

// The lit pixels of one 8-pixel column of characters, over the whole height.
std::vector<bool> cell(const Image& image, int left) {
    std::vector<bool> lit;
    for (int y = 0; y < HEIGHT; ++y) {
        for (int x = left; x < left + 8; ++x) {
            const unsigned char* p = &image[4 * (y * WIDTH + x)];
            lit.push_back(p[0] != 0 || p[1] != 0 || p[2] != 0);
        }
    }
    return lit;
}

// Reads the text that ends at the right edge back from the picture, cell by cell, against the
// font's own glyphs; "?" for a cell that is none of them.
class TextReader {
  public:
    TextReader() {
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0, WIDTH, 0, HEIGHT, -1, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glRasterPos2i(0, HEIGHT - 13);
        for (const char* c = GLYPHS; *c != '\0'; ++c) {
            glutBitmapCharacter(GLUT_BITMAP_8_BY_13, *c);
        }
        glLoadIdentity();
        glMatrixMode(GL_MODELVIEW);
        const Image image = readPixels(WIDTH, HEIGHT);
        for (int k = 0; GLYPHS[k] != '\0'; ++k) {
            glyphs_.push_back(cell(image, 8 * k));
        }
    }

    std::string read(const Image& image) const {
        std::string text;
        bool spaceSeen = false;
        for (int left = WIDTH - 8; left >= 0; left -= 8) {
            const std::vector<bool> lit = cell(image, left);
            char found = '?';
            for (size_t k = 0; k < glyphs_.size(); ++k) {
                found = lit == glyphs_[k] ? GLYPHS[k] : found;
            }
            if (found == ' ' && spaceSeen) {
                break;  // the blank left of the text
            }
            spaceSeen = spaceSeen || found == ' ';
            text.insert(text.begin(), found);
        }
        return text.front() == ' ' ? text.substr(1) : text;
    }

  private:
    std::vector<std::vector<bool>> glyphs_;
};

// The rate a text shows.
double shownRate(const std::string& text) {
    return std::atof(text.c_str());
}

struct Frame {
    double begin;  // real time around the call, seconds
    double end;
    std::string text;
};

TEST(DrawFrameRate, CountsEveryFrameAndRefreshesOnceASecondHasPassed) {
    loadDriverEntryPoints();
    OffscreenTarget window(WIDTH, HEIGHT);
    windowWidth = WIDTH;
    windowHeight = HEIGHT;
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_DEPTH_TEST);
    glClearColor(0, 0, 0, 1);
    const TextReader reader;

    // Real frames, slow enough to count: about ten a second until the first refresh after the
    // first frame, then about eighteen, so that each refresh shows a new text. The counter is
    // read around the first frame, which measures from the counter's origin.
    std::vector<Frame> frames;
    LARGE_INTEGER frequency{};
    LARGE_INTEGER counterBefore{};
    LARGE_INTEGER counterAfter{};
    QueryPerformanceFrequency(&frequency);
    int refreshes = 0;
    for (int i = 0; i < 100 && refreshes < 2; ++i) {
        glClear(GL_COLOR_BUFFER_BIT);
        QueryPerformanceCounter(&counterBefore);
        const Clock::time_point begin = Clock::now();
        drawFrameRate();
        const Clock::time_point end = Clock::now();
        QueryPerformanceCounter(&counterAfter);
        frames.push_back(
            {secondsOf(begin), secondsOf(end), reader.read(readPixels(WIDTH, HEIGHT))});
        if (i > 0 && frames[i].text != frames[i - 1].text) {
            ++refreshes;
        }
        if (i == 0) {
            // One frame over the whole time since the counter's origin.
            const double low = static_cast<double>(counterBefore.QuadPart) / frequency.QuadPart;
            const double high = static_cast<double>(counterAfter.QuadPart) / frequency.QuadPart;
            char slow[32];
            char fast[32];
            std::snprintf(slow, sizeof slow, "%.1f FPS", 1 / high);
            std::snprintf(fast, sizeof fast, "%.1f FPS", 1 / low);
            EXPECT_TRUE(frames[0].text == slow || frames[0].text == fast) << frames[0].text;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(refreshes == 0 ? 100 : 55));
    }
    ASSERT_EQ(refreshes, 2) << "over " << frames.back().end - frames.front().begin << " s";

    // From the first frame on, a period ends on the first frame at which a second has passed
    // since the last refresh; its text is the frames counted since then, this one included,
    // over the time gone. The real time around each call bounds the overlay's own reading.
    size_t last = 0;
    for (size_t i = 1; i < frames.size(); ++i) {
        const double longest = frames[i].end - frames[last].begin;
        const double shortest = frames[i].begin - frames[last].end;
        if (frames[i].text == frames[i - 1].text) {
            EXPECT_LT(shortest, 1.0) << "frame " << i << " should have refreshed";
            continue;
        }
        EXPECT_GE(longest, 1.0) << "frame " << i << " refreshed early";
        const double counted = static_cast<double>(i - last);
        EXPECT_GE(shownRate(frames[i].text), counted / longest - 0.05) << frames[i].text;
        EXPECT_LE(shownRate(frames[i].text), counted / shortest + 0.05) << frames[i].text;
        EXPECT_EQ(frames[i].text.substr(frames[i].text.size() - 4), " FPS");
        last = i;
    }
    ext::glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace
