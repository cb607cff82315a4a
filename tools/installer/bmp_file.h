#pragma once
// Windows bitmap files, the picture format of NSIS's installer pages.

#include <string>
#include <vector>

// An uncompressed 24-bit BMP of a width x height picture given as RGB, top row first: the file's
// rows run bottom up, blue first, each padded to a multiple of 4 bytes.
std::string bmpFileBytes(int width, int height, const std::vector<unsigned char>& rgb);

// Writes bmpFileBytes to `path`; false when it cannot be written.
bool writeBmpFile(int width, int height, const std::vector<unsigned char>& rgb,
                  const std::string& path);
