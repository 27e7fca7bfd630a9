// A photo becomes a picture file: fitted to the picture area, reduced to EGA colours that suit
// it, cleaned into regions, outlined, and given one seed a region with a look for every kind
// of display. Works on decoded pixels only; reading and writing files is the caller's.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "photo/image_fit.h"
#include "photo/photo_pixels.h"

struct PictureSettings {
    int width = 640;  // the picture area
    int height = 338;
    std::string label;  // the name's stem when empty
    FitSettings fit;
};

struct MadePicture {
    std::vector<uint8_t> bytes;  // the picture file
    int regions = 0;
    int colours = 0;
};

// The picture file for `photo` bound to `name` (NAME.GRF; see is_picture_file_name). False
// with a one-line reason in `error` when no picture can be made.
bool photo_to_picture(const PhotoPixels& photo, const std::string& name,
                      const PictureSettings& settings, MadePicture& made, std::string& error);
