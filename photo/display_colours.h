// How a picture's colours are shown on the displays with fewer of them: the four-colour
// graphics mode, its background and an ink-and-pattern for each colour, and a fill pattern
// for each colour on two-colour displays.
#pragma once

#include <array>
#include <cstdint>

// 0xRRGGBB of each of the 64 EGA palette values, as the 16-colour EGA display shows them.
std::array<uint32_t, 64> ega_colours();

// 0xRRGGBB of colours 0 to 3 of the four-colour CGA display in graphics mode `mode` (0 to 3)
// with palette entry 0 set to `background`.
std::array<uint32_t, 4> four_colour_colours(uint8_t mode, uint8_t background);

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
