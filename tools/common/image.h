#pragma once
// The one picture type of the tools and tests: window captures, GL read-backs, the pictures we
// write and the PNGs we read back, and the box filter that makes a picture smaller. Plain data
// and functions; no GL, no files.

#include <cstddef>
#include <vector>

// RGBA bytes, width * height * 4 of them, top row first: as a screen, a PNG and a BMP's reader
// show it, so at(x, y) is the pixel x from the left and y from the top. GL's read-backs run bottom
// up and are turned over as they are read (gl_image.h). An opaque picture has alpha 255
// throughout; window captures are.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba;

    // The pixel's red, green, blue and alpha; x and y must lie inside the picture.
    const unsigned char* at(int x, int y) const {
        return &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
    }
    unsigned char* at(int x, int y) { return &rgba[(static_cast<std::size_t>(y) * width + x) * 4]; }
};

// True when the buffer holds width * height pixels of a non-empty picture.
bool isWellFormed(const Image& image);

// A width x height picture whose every pixel is (r, g, b, a); empty (0 x 0) when a side is below 1.
Image filled(int width, int height, unsigned char r, unsigned char g, unsigned char b,
             unsigned char a = 255);

// True when every pixel's alpha is 255 (and the picture is well formed).
bool isOpaque(const Image& image);

// Every pixel's alpha set to 255, its colour kept.
void makeOpaque(Image& image);

// The same picture with its rows in the other order.
Image upsideDown(const Image& image);

// The width x height piece whose top-left pixel is (left, top); empty (0 x 0) when the piece does
// not lie inside a well-formed picture or has no pixels.
Image cropped(const Image& image, int left, int top, int width, int height);

// Each scale x scale block of `large` averaged, each channel alpha included and rounded to the
// nearest level, into one pixel. Empty (0 x 0) when `large` is not well formed, scale is below 1
// or does not divide both sides.
Image boxFilter(const Image& large, int scale);
