// The bitmap files of the installer's pictures: the bytes bmpFileBytes writes, and the committed
// pictures' sizes, which NSIS's pages take as they are.
#include "bmp_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Builds the value from the last byte down, so it does not depend on the machine's byte order: 2C
// 01 00 00 gives 0x12C, 300. The cast keeps a byte of 128 or more from being sign-extended where
// char is signed. All four bytes must exist.
std::uint32_t le32(const std::string& bytes, size_t at) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) {
        value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    }
    return value;
}

std::uint32_t le16(const std::string& bytes, size_t at) {
    return static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1]) << 8;
}

// Takes ints so that values up to 255 can be listed without narrowing, and appends one by one so
// that zero bytes are kept.
std::string bytesOf(std::initializer_list<int> values) {
    std::string out;
    for (int value : values) {
        out += static_cast<char>(value);
    }
    return out;
}

TEST(BmpFile, HeadersDescribeAn24BitBottomUpPicture) {
    // 3 pixels a row: 9 bytes, padded to 12.
    const Image image{3, 2, std::vector<unsigned char>(3 * 2 * 4, 0)};
    const std::string bytes = bmpFileBytes(image);
    // Fatal on a wrong size, because the reads below index the header unchecked.
    ASSERT_EQ(bytes.size(), 54u + 2 * 12);
    EXPECT_EQ(bytes.substr(0, 2), "BM");
    EXPECT_EQ(le32(bytes, 2), bytes.size());
    EXPECT_EQ(le32(bytes, 10), 54u);  // where the pixels start
    EXPECT_EQ(le32(bytes, 14), 40u);  // BITMAPINFOHEADER
    EXPECT_EQ(le32(bytes, 18), 3u);
    EXPECT_EQ(le32(bytes, 22), 2u);  // positive: bottom row first
    EXPECT_EQ(le16(bytes, 26), 1u);
    EXPECT_EQ(le16(bytes, 28), 24u);
    EXPECT_EQ(le32(bytes, 30), 0u);  // uncompressed
    // Counts the padding too: 24 bytes, not the 18 of bare colour.
    EXPECT_EQ(le32(bytes, 34), 2u * 12);
}

TEST(BmpFile, RowsRunBottomUpInBlueGreenRedPaddedToFourBytes) {
    // Top row: red, green; bottom row: blue, white. Alpha is left out.
    const Image image{2, 2, {255, 0, 0, 255, 0, 255, 0, 7, 0, 0, 255, 0, 255, 255, 255, 255}};
    const std::string bytes = bmpFileBytes(image);
    ASSERT_EQ(bytes.size(), 54u + 2 * 8);
    // Blue, then white, then two zero bytes to bring 6 up to 8.
    EXPECT_EQ(bytes.substr(54, 8), bytesOf({255, 0, 0, 255, 255, 255, 0, 0}));
    // Red, then green; green's alpha of 7 shows up nowhere.
    EXPECT_EQ(bytes.substr(62, 8), bytesOf({0, 0, 255, 0, 255, 0, 0, 0}));
}

TEST(BmpFile, IsNothingForAPictureThatIsNotWellFormed) {
    // One byte short of the 16 that 2 x 2 pixels need.
    Image ragged{2, 2, std::vector<unsigned char>(2 * 2 * 4 - 1, 0)};
    EXPECT_EQ(bmpFileBytes(ragged), "");
    EXPECT_EQ(bmpFileBytes(Image{}), "");
    EXPECT_FALSE(writeBmpFile(Image{}, "/nonexistent/picture.bmp"));
}

TEST(BmpFile, CommittedInstallerPicturesHaveThePagesSizes) {
    const struct {
        const char* name;
        std::uint32_t width;
        std::uint32_t height;
    } pictures[] = {
        {"installer-welcome.bmp", 164, 314},
        {"installer-header.bmp", 150, 57},
    };
    for (const auto& picture : pictures) {
        SCOPED_TRACE(picture.name);
        std::ifstream in(std::string(AACUBE_INSTALLER_PICTURES) + "/" + picture.name,
                         std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
        // A file that cannot be opened reads as empty and stops the test here, before the header
        // is indexed.
        ASSERT_GE(bytes.size(), 54u);
        EXPECT_EQ(bytes.substr(0, 2), "BM");
        EXPECT_EQ(le32(bytes, 18), picture.width);
        // Read as unsigned, so a negative, top-down height would come out huge and fail.
        EXPECT_EQ(le32(bytes, 22), picture.height);
        EXPECT_EQ(le16(bytes, 28), 24u);
        // Integer division rounds each row up to four bytes: 164 pixels take 492 and 150 take 452,
        // for files of 154542 and 25818 bytes.
        EXPECT_EQ(bytes.size(), 54u + (picture.width * 3 + 3) / 4 * 4 * picture.height);
    }
}

}  // namespace
