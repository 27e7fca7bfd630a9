// Reducing a picture to a few colours: a perceptual colour distance, the choice of palette
// values from the 64 EGA colours that suit the picture, and the mapping of pixels to them.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "photo/photo_pixels.h"

struct Lab {
    float l, a, b;
};

Lab lab_of(uint32_t rgb);
float distance(const Lab& x, const Lab& y);

// Up to `count` EGA palette values (indexes into `ega`), chosen so that every pixel of
// `image` finds a close one; the most useful first.
std::vector<uint8_t> choose_ega_values(const RgbPicture& image, const std::array<uint32_t, 64>& ega,
                                       int count);

// For each pixel, the index of the nearest of `colours` (0xRRGGBB).
std::vector<uint8_t> map_to_nearest(const RgbPicture& image, const std::vector<uint32_t>& colours);

// The assignment of rows to distinct columns with the least total cost (rows <= columns).
std::vector<int> cheapest_assignment(const std::vector<std::vector<double>>& cost);
