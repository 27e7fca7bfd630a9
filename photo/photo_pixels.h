// Pixels as the photo conversion takes and passes them: a decoded photo, borrowed, and the
// picture it is fitted into.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// A decoded photo: `channels` bytes a pixel (3: RGB, 4: RGBA, whose alpha is ignored), rows
// `row_bytes` apart (width * channels when 0). The bytes stay the caller's.
struct PhotoPixels {
    int width = 0;
    int height = 0;
    int channels = 4;
    const uint8_t* bytes = nullptr;
    size_t row_bytes = 0;

    size_t stride() const {
        return row_bytes != 0 ? row_bytes : static_cast<size_t>(width) * channels;
    }
    const uint8_t* pixel(int x, int y) const {
        return bytes + static_cast<size_t>(y) * stride() + static_cast<size_t>(x) * channels;
    }
};

// A picture of 3 bytes a pixel, row by row.
struct RgbPicture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;
};
