/*
 * Builds, checks and transforms RGBA pictures held in memory. The functions that return a picture
 * leave their input alone and give back an empty Image when the input or the sizes do not fit, so
 * a failure passes through a chain of calls and can be tested once at the end with isWellFormed.
 * makeOpaque alone changes a picture in place.
 */
#include "image.h"

#include <algorithm>
#include <cstring>

namespace {

std::size_t pixelCount(int width, int height) {
    // Widened before multiplying, so that large sides do not overflow int.
    return static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
}

bool fitsScale(int largeWidth, int largeHeight, int scale) {
    // The test for scale >= 1 comes first and keeps zero from reaching the remainders.
    return scale >= 1 && largeWidth % scale == 0 && largeHeight % scale == 0;
}

}  // namespace

bool isWellFormed(const Image& image) {
    // The sides are checked first, since a negative one would become a huge size_t in pixelCount.
    return image.width > 0 && image.height > 0 &&
           image.rgba.size() == pixelCount(image.width, image.height) * 4;
}

Image filled(int width, int height, unsigned char r, unsigned char g, unsigned char b,
             unsigned char a) {
    if (width < 1 || height < 1) {
        return {};
    }
    Image image;
    image.width = width;
    image.height = height;
    image.rgba.reserve(pixelCount(width, height) * 4);
    for (std::size_t p = 0; p < pixelCount(width, height); ++p) {
        image.rgba.insert(image.rgba.end(), {r, g, b, a});
    }
    return image;
}

bool isOpaque(const Image& image) {
    if (!isWellFormed(image)) {
        return false;
    }
    for (std::size_t i = 3; i < image.rgba.size(); i += 4) {
        if (image.rgba[i] != 255) {
            return false;
        }
    }
    return true;
}

void makeOpaque(Image& image) {
    for (std::size_t i = 3; i < image.rgba.size(); i += 4) {
        image.rgba[i] = 255;
    }
}

Image upsideDown(const Image& image) {
    if (!isWellFormed(image)) {
        return {};
    }
    Image turned = image;
    const std::size_t row = static_cast<std::size_t>(image.width) * 4;
    for (int y = 0; y < image.height; ++y) {
        // Row 0 goes to the last row, row 1 to the one above it, and so on. The source is the
        // untouched input, so no row is overwritten before it is read.
        std::memcpy(&turned.rgba[row * static_cast<std::size_t>(image.height - 1 - y)],
                    &image.rgba[row * static_cast<std::size_t>(y)], row);
    }
    return turned;
}

Image cropped(const Image& image, int left, int top, int width, int height) {
    // The right and bottom limits are compared by subtraction, because left + width could overflow
    // int.
    if (!isWellFormed(image) || width < 1 || height < 1 || left < 0 || top < 0 ||
        width > image.width - left || height > image.height - top) {
        return {};
    }
    Image piece;
    piece.width = width;
    piece.height = height;
    piece.rgba.resize(pixelCount(width, height) * 4);
    for (int y = 0; y < height; ++y) {
        std::memcpy(piece.at(0, y), image.at(left, top + y), static_cast<std::size_t>(width) * 4);
    }
    return piece;
}

Image boxFilter(const Image& large, int scale) {
    if (!isWellFormed(large) || !fitsScale(large.width, large.height, scale)) {
        return {};
    }
    Image small;
    small.width = large.width / scale;
    small.height = large.height / scale;
    small.rgba.resize(pixelCount(small.width, small.height) * 4);
    const int block = scale * scale;
    // Row by row, in the order the bytes lie: a reference is some 16 MB.
    std::vector<int> sums(static_cast<std::size_t>(small.width) * 4);
    for (int y = 0; y < small.height; ++y) {
        std::fill(sums.begin(), sums.end(), 0);
        for (int dy = 0; dy < scale; ++dy) {
            // p runs on through the row without a reset: small.width blocks of `scale` pixels are
            // exactly one row of `large`, since fitsScale has checked the division.
            const unsigned char* p = large.at(0, y * scale + dy);
            for (int x = 0; x < small.width; ++x) {
                int* sum = &sums[4 * static_cast<std::size_t>(x)];
                for (int dx = 0; dx < scale; ++dx, p += 4) {
                    for (int c = 0; c < 4; ++c) {
                        sum[c] += p[c];
                    }
                }
            }
        }
        unsigned char* out = small.at(0, y);
        for (std::size_t i = 0; i < sums.size(); ++i) {
            // Adding half the block rounds to nearest: at scale 2, a sum of 510 gives (510 + 2) /
            // 4 = 128, where plain division would give 127.
            out[i] = static_cast<unsigned char>((sums[i] + block / 2) / block);
        }
    }
    return small;
}
