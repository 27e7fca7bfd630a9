// Writing GRF picture files: an outline drawing, a palette and fill seeds become a file that
// passes the integrity test under the name it is written with.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "picture/grf_format.h"

// A one-bit drawing in picture space, row by row: 1 where an outline pixel is drawn.
struct OutlineBitmap {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;

    OutlineBitmap() = default;
    OutlineBitmap(int w, int h) : width(w), height(h), pixels(static_cast<size_t>(w) * h, 0) {}
    uint8_t& at(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
    uint8_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

struct GrfPicture {
    OutlineBitmap outline;  // drawn from picture (0, 0)
    std::array<uint8_t, 16> palette{};
    uint8_t background_colour = 0;
    uint8_t four_colour_mode = 1;
    uint8_t four_colour_background = 0;
    std::string label;  // up to 14 characters; kept to the characters a label may hold
    std::vector<FillSeed> seeds;
};

// The bytes of `picture` as the file `name` (a bare name such as "HARBOUR.GRF"). Outline
// rows are coded with runs wherever they are shorter than literals, and rows left blank at
// the bottom are not stored. False with a reason when the picture cannot be stored.
bool encode_grf(const GrfPicture& picture, const char* name, std::vector<uint8_t>& bytes,
                std::string& error);
