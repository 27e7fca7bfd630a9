// A worst case for the flood fill: a valid 64 KB picture whose outline is a comb of one-pixel
// teeth in every other column, the gaps meeting below the teeth, with 9,000 seeds in the gaps.
#pragma once

#include <cstdint>

#include "picture/grf_writer.h"

// Teeth stand in the even columns from the top down to this row; below it the gaps meet.
constexpr int comb_teeth_bottom = 330;
constexpr int comb_seed_count = 9000;

inline GrfPicture comb_picture() {
    GrfPicture picture;
    picture.outline = OutlineBitmap(640, 338);
    for (int y = 0; y <= comb_teeth_bottom; ++y) {
        for (int x = 0; x < 640; x += 2) {
            picture.outline.at(x, y) = 1;
        }
    }
    for (int i = 0; i < 16; ++i) {
        picture.palette[static_cast<size_t>(i)] = static_cast<uint8_t>(i);
    }
    picture.label = "COMB";
    // Seeds spread over the gaps by a fixed linear congruential walk, never on a tooth.
    uint32_t state = 12345;
    for (int i = 0; i < comb_seed_count; ++i) {
        state = state * 1103515245u + 12345u;
        auto x = static_cast<int16_t>(1 + 2 * ((state >> 8) % 319));
        state = state * 1103515245u + 12345u;
        auto y = static_cast<int16_t>(1 + (state >> 8) % comb_teeth_bottom);
        picture.seeds.push_back(FillSeed{x, y, static_cast<uint8_t>(1 + i % 14),
                                         static_cast<uint8_t>(i % 16),
                                         static_cast<uint8_t>(i % 6)});
    }
    return picture;
}
