// How a picture's colours are shown on the displays with fewer of them: the four-colour
// graphics mode, its background and an ink-and-pattern for each colour, and a fill pattern
// for each colour on two-colour displays.
#pragma once

#include <array>
#include <cstdint>

struct FourColourChoice {
    uint8_t mode = 1;                    // CGA four-colour mode, 0 to 3
    uint8_t background = 0;              // value of palette entry 0
    std::array<uint8_t, 16> index_of{};  // four_colour_index for each palette entry
};

// `rgb`: the colour of each palette entry; `pixels`: how many pixels each covers (0: unused).
FourColourChoice choose_four_colour(const std::array<uint32_t, 16>& rgb,
                                    const std::array<double, 16>& pixels);

// The pattern_index for each palette entry: brightness picks the density, and among the
// middle tones the hue picks the texture, so that neighbours of different colour differ.
std::array<uint8_t, 16> choose_patterns(const std::array<uint32_t, 16>& rgb);
