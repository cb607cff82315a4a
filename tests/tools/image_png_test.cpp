// Pictures written as PNG files and read back, by libpng's own reader.
#include "image_png.h"
#include "support/files.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

// The colour type in the file's header: 2 for RGB, 6 for RGBA; -1 when the file is too short.
int colourType(const std::string& path) {
    const std::string bytes = readFile(path);
    // Signature (8), chunk length (4), "IHDR" (4), width (4), height (4), bit depth (1).
    return bytes.size() > 25 ? static_cast<unsigned char>(bytes[25]) : -1;
}

// A 3 x 2 picture whose every pixel differs, with the opacity given to its last pixel.
Image sample(unsigned char lastAlpha) {
    Image image = filled(3, 2, 0, 0, 0);
    for (int p = 0; p < 6; ++p) {
        image.rgba[4 * p] = static_cast<unsigned char>(40 * p);
        image.rgba[4 * p + 1] = static_cast<unsigned char>(255 - 40 * p);
        image.rgba[4 * p + 2] = static_cast<unsigned char>(7 * p);
    }
    image.at(2, 1)[3] = lastAlpha;
    return image;
}

class PngFile : public ::testing::Test {
  protected:
    void TearDown() override { std::remove(path_.c_str()); }
    const std::string path_ = makeTempFile("aacube-image-png");
};

TEST_F(PngFile, IsRgbWhenThePictureIsOpaqueRgbaOtherwiseAndReadsBackTheSame) {
    ASSERT_FALSE(path_.empty());
    const struct {
        unsigned char lastAlpha;
        int colourType;
    } cases[] = {{255, 2}, {254, 6}, {128, 6}, {0, 6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.lastAlpha));
        const Image image = sample(c.lastAlpha);
        ASSERT_TRUE(writePng(image, path_));
        EXPECT_EQ(colourType(path_), c.colourType);
        const Image back = readPng(path_);
        EXPECT_EQ(back.width, 3);
        EXPECT_EQ(back.height, 2);
        EXPECT_EQ(back.rgba, image.rgba);
    }
}

TEST_F(PngFile, NothingIsWrittenOrReadWhereThereIsNothingToWriteOrRead) {
    Image ragged = sample(255);
    ragged.rgba.pop_back();
    EXPECT_FALSE(writePng(ragged, path_));
    EXPECT_FALSE(writePng(Image{}, path_));
    EXPECT_FALSE(writePng(sample(255), "/nonexistent/picture.png"));
    // The empty file that makeTempFile made, a file that is not a PNG and no file at all.
    EXPECT_TRUE(readPng(path_).rgba.empty());
    EXPECT_EQ(readPng(path_).width, 0);
    std::ofstream(path_) << "not a picture\n";
    EXPECT_TRUE(readPng(path_).rgba.empty());
    EXPECT_EQ(readPng(path_).height, 0);
    EXPECT_TRUE(readPng("/nonexistent/picture.png").rgba.empty());
}

}  // namespace
