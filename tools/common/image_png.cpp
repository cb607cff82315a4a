/*
 * Turns an Image into a PNG file through libpng's row interface and back through its simplified
 * one. Writing picks RGB or RGBA from the alpha values; reading asks for RGBA whatever the file
 * holds, so both directions meet in the same Image layout.
 */
#include "image_png.h"

#include <png.h>

#include <cstdio>

bool writePng(const Image& image, const std::string& path) {
    if (!isWellFormed(image)) {
        return false;
    }
    const bool opaque = isOpaque(image);
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    bool written = false;
    // Made before setjmp: a jump back from libpng must not skip its destructor.
    std::vector<unsigned char> row(opaque ? static_cast<std::size_t>(image.width) * 3 : 0);
    // libpng reports an error by jumping back here with a nonzero value. The block is then
    // skipped, `written` stays false, and the clean-up below still runs.
    if (info != nullptr && setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, file);
        png_set_IHDR(png, info, static_cast<png_uint_32>(image.width),
                     static_cast<png_uint_32>(image.height), 8,
                     opaque ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_set_compression_level(png, 9);
        png_write_info(png, info);
        for (int y = 0; y < image.height; ++y) {
            if (!opaque) {
                png_write_row(png, image.at(0, y));
                continue;
            }
            // Drops the alpha bytes: `row` holds 3 bytes a pixel, the picture 4.
            for (int x = 0; x < image.width; ++x) {
                const unsigned char* p = image.at(x, y);
                unsigned char* q = &row[static_cast<std::size_t>(x) * 3];
                q[0] = p[0];
                q[1] = p[1];
                q[2] = p[2];
            }
            png_write_row(png, row.data());
        }
        png_write_end(png, nullptr);
        written = true;
    }
    png_destroy_write_struct(&png, &info);
    // fclose comes first so that the file is closed after a failure too; it also flushes, so a
    // full disk may show up only here.
    return std::fclose(file) == 0 && written;
}

Image readPng(const std::string& path) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&png, path.c_str()) == 0) {
        return {};
    }
    // Set before PNG_IMAGE_SIZE, which works the buffer size out from the format.
    png.format = PNG_FORMAT_RGBA;
    Image image;
    image.rgba.resize(PNG_IMAGE_SIZE(png));
    if (png_image_finish_read(&png, nullptr, image.rgba.data(), 0, nullptr) == 0) {
        png_image_free(&png);
        return {};
    }
    image.width = static_cast<int>(png.width);
    image.height = static_cast<int>(png.height);
    return image;
}
