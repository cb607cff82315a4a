// aacube-icon-cardinals OUTPUT.cpp ICON.png...: writes the C++ source that defines WINDOW_ICON
// (src/platform/window_icon.h) from the icon PNGs, in the order given: for each its width, its
// height and its pixels as 0xAARRGGBB, as _NET_WM_ICON holds them. Run by the build.
#include "image_png.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

// Without a slash, find_last_of gives npos, and npos + 1 wraps to 0, so the whole path is kept.
std::string baseName(const std::string& path) {
    return path.substr(path.find_last_of('/') + 1);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "Usage: aacube-icon-cardinals OUTPUT.cpp ICON.png...\n";
        return 2;
    }
    // All icons are read before the output is opened, so an unreadable PNG leaves an earlier
    // output file as it was.
    std::vector<std::uint32_t> values;
    std::string sources;
    for (int i = 2; i < argc; ++i) {
        const Image icon = readPng(argv[i]);
        if (!isWellFormed(icon)) {
            std::cerr << "aacube-icon-cardinals: cannot read " << argv[i] << " as a PNG\n";
            return 1;
        }
        values.push_back(static_cast<std::uint32_t>(icon.width));
        values.push_back(static_cast<std::uint32_t>(icon.height));
        const std::vector<unsigned char>& rgba = icon.rgba;
        for (std::size_t p = 0; p + 3 < rgba.size(); p += 4) {
            // Each byte is widened before its shift, as an alpha of 128 or more shifted by 24
            // would not fit an int. Red 255, green 128, blue 0 at alpha 64 become 0x40ff8000.
            values.push_back(std::uint32_t{rgba[p + 3]} << 24 | std::uint32_t{rgba[p]} << 16 |
                             std::uint32_t{rgba[p + 1]} << 8 | rgba[p + 2]);
        }
        sources += (i > 2 ? ", " : "") + baseName(argv[i]);
    }
    std::ofstream out(argv[1]);
    out << "// Made by aacube-icon-cardinals, not to be edited, from:\n// " << sources << "\n"
        << "#include \"platform/window_icon.h\"\n\n"
        << "const std::uint32_t WINDOW_ICON[] = {\n";
    char item[16];
    for (std::size_t i = 0; i < values.size(); ++i) {
        // Ten characters, a comma and the closing null take 12 of the 16 bytes.
        std::snprintf(item, sizeof item, "0x%08x,", static_cast<unsigned int>(values[i]));
        out << (i % 8 == 0 ? "    " : " ") << item << (i % 8 == 7 ? "\n" : "");
    }
    // A full last row of eight has already ended its line; a shorter one has not.
    out << (values.size() % 8 == 0 ? "" : "\n") << "};\n\n"
        << "const std::size_t WINDOW_ICON_LENGTH = sizeof(WINDOW_ICON) / sizeof(WINDOW_ICON[0]);\n";
    // Closing flushes what is still buffered, so a late write error shows in the test below.
    out.close();
    if (!out) {
        std::cerr << "aacube-icon-cardinals: cannot write " << argv[1] << "\n";
        return 1;
    }
    return 0;
}
