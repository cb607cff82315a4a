/*
 * Builds the whole bitmap in memory, headers first and then the padded rows, and writes it to disk
 * in one go. The sizes are worked out before anything is appended, since the headers state them
 * ahead of the pixels.
 */
#include "bmp_file.h"

#include <cstdint>
#include <fstream>

namespace {

constexpr std::uint32_t FILE_HEADER_SIZE = 14;
constexpr std::uint32_t INFO_HEADER_SIZE = 40;
// 72 dots an inch, in dots a metre.
constexpr std::uint32_t PIXELS_PER_METRE = 2835;

// Low byte first whatever the machine's own order, as BMP requires: 24 becomes 18 00 in hex.
void put16(std::string& out, std::uint16_t value) {
    out += static_cast<char>(value & 0xff);
    out += static_cast<char>(value >> 8);
}

void put32(std::string& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
        out += static_cast<char>((value >> shift) & 0xff);
    }
}

}  // namespace

std::string bmpFileBytes(const Image& image) {
    if (!isWellFormed(image)) {
        return {};
    }
    const int width = image.width;
    const int height = image.height;
    // Rounds up to a multiple of 4: a width of 150 needs 450 bytes, and (450 + 3) / 4 * 4 gives
    // 452.
    const std::uint32_t rowSize = (static_cast<std::uint32_t>(width) * 3 + 3) / 4 * 4;
    const std::uint32_t imageSize = rowSize * static_cast<std::uint32_t>(height);
    std::string out;
    out.reserve(FILE_HEADER_SIZE + INFO_HEADER_SIZE + imageSize);
    out += "BM";
    put32(out, FILE_HEADER_SIZE + INFO_HEADER_SIZE + imageSize);
    put32(out, 0);
    put32(out, FILE_HEADER_SIZE + INFO_HEADER_SIZE);
    put32(out, INFO_HEADER_SIZE);
    put32(out, static_cast<std::uint32_t>(width));
    // Positive: bottom row first.
    put32(out, static_cast<std::uint32_t>(height));
    put16(out, 1);   // planes
    put16(out, 24);  // bits a pixel
    put32(out, 0);   // BI_RGB, no compression
    put32(out, imageSize);
    put32(out, PIXELS_PER_METRE);
    put32(out, PIXELS_PER_METRE);
    put32(out, 0);  // colours in a palette: none
    put32(out, 0);  // important colours: all
    for (int y = height - 1; y >= 0; --y) {
        const std::size_t row = out.size();
        for (int x = 0; x < width; ++x) {
            const unsigned char* p = image.at(x, y);
            out += static_cast<char>(p[2]);
            out += static_cast<char>(p[1]);
            out += static_cast<char>(p[0]);
        }
        // Fills the row with zeros to its stated size; without them the later rows would be read
        // askew.
        out.resize(row + rowSize, '\0');
    }
    return out;
}

bool writeBmpFile(const Image& image, const std::string& path) {
    const std::string bytes = bmpFileBytes(image);
    // Tested before the file is opened, so a bad picture does not empty an existing file.
    if (bytes.empty()) {
        return false;
    }
    // Binary mode keeps Windows from turning each byte 10 into two.
    std::ofstream file(path, std::ios::binary);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file);
}
