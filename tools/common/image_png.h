#pragma once
// Pictures as PNG files: the pictures and icons we write, and the ones the tests read back.

#include "image.h"

#include <string>

// Writes the picture as an 8-bit PNG: RGB when it is opaque, RGBA otherwise. False when the
// picture is not well formed or the file cannot be written.
bool writePng(const Image& image, const std::string& path);

// The PNG as 8-bit RGBA, colour not premultiplied (alpha 255 where the file has none); empty
// (0 x 0) when it cannot be read.
Image readPng(const std::string& path);
