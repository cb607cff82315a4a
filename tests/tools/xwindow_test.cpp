// aacube-xwindow's shot of the real program's window, as scripts/pictures takes it: an opaque
// PNG, made a whole number of times smaller.
#include "image_png.h"
#include "support/child_process.h"
#include "support/files.h"
#include "support/program_session.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// The colour type in the PNG's header: 2 for RGB; -1 when the file is too short.
int colourType(const std::string& path) {
    const std::string bytes = readFile(path);
    return bytes.size() > 25 ? static_cast<unsigned char>(bytes[25]) : -1;
}

TEST(XWindowShot, IsAnRgbPictureOfTheWindowFactorTimesSmaller) {
    ProgramSession program;
    ASSERT_TRUE(
        program.start(programPath(), uniqueInvocationName(programDirectory(), "aacube-shot")));
    ASSERT_TRUE(program.waitForWindow(20));
    ASSERT_TRUE(program.waitForPicture(20));
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    program.geometry(x, y, width, height);
    const std::string path = makeTempFile("aacube-shot");
    ASSERT_FALSE(path.empty());
    const struct {
        std::vector<std::string> factor;
        int width, height;
    } cases[] = {
        {{}, width, height},
        {{"1"}, width, height},
        {{"2"}, width / 2, height / 2},
        // A rest of fewer pixels than the factor is left out.
        {{"3"}, width / 3, height / 3},
        {{"7"}, width / 7, height / 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.factor.empty() ? "no factor" : c.factor[0]);
        std::vector<std::string> arguments = {"shot", program.title(), path};
        arguments.insert(arguments.end(), c.factor.begin(), c.factor.end());
        const Finished run = runToEnd(AACUBE_XWINDOW, arguments);
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(colourType(path), 2);
        const Image shot = readPng(path);
        EXPECT_EQ(shot.width, c.width);
        EXPECT_EQ(shot.height, c.height);
        // The program's picture, not a black window.
        EXPECT_LT(countColour(shot, 0, 0, shot.width, shot.height, 0, 0, 0, 8),
                  shot.width * shot.height);
    }
    std::remove(path.c_str());
    for (const char* factor : {"0", "-2", "two"}) {
        SCOPED_TRACE(factor);
        const Finished run = runToEnd(AACUBE_XWINDOW, {"shot", program.title(), path, factor});
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err.rfind("usage: aacube-xwindow", 0), 0u) << run.err;
        EXPECT_EQ(readFile(path), "");
    }
}

}  // namespace
