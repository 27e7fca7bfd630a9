// Reading pictures (PNG, JPEG) and writing PNG files, for the picture tool, screenshots and
// test frames. Served by the SDL backend's image library.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace host {

struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;  // 3 bytes a pixel, row by row
};

// False with a one-line reason in `error` when the file cannot be read.
bool load_image(const char* path, RgbImage& image, std::string& error);
// A photo for conversion: like load_image, but a large JPEG or PNG is reduced by whole
// factors while it is read, keeping both sides at least `smallest_side` pixels.
bool load_photo(const char* path, int smallest_side, RgbImage& image, std::string& error);
bool save_png(const char* path, const RgbImage& image, std::string& error);

}  // namespace host
