#pragma once
// Windows bitmap files, the picture format of NSIS's installer pages.

#include "image.h"

#include <string>

// An uncompressed 24-bit BMP of the picture, its alpha left out: the file's rows run bottom up,
// blue first, each padded to a multiple of 4 bytes. Empty when the picture is not well formed.
std::string bmpFileBytes(const Image& image);

// Writes bmpFileBytes to `path`; false when the picture is not well formed or the file cannot be
// written.
bool writeBmpFile(const Image& image, const std::string& path);
