// The colours the adapter can show, as plain tables that need no open display: the usual
// sixteen, the 64 EGA palette values and the four-colour palettes.
#pragma once

#include <array>
#include <cstdint>

namespace machine {

// The usual sixteen colours of a colour PC display, by colour number.
inline constexpr std::array<uint32_t, 16> usual_colours{
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

// Colour numbers of pixel values 1, 2 and 3 in the four-colour palettes C0..C3.
inline constexpr std::array<std::array<uint8_t, 3>, 4> cga_palettes{{
    {10, 12, 14},  // light green, light red, yellow
    {11, 13, 15},  // light cyan, light magenta, white
    {2, 4, 6},     // green, red, brown
    {3, 5, 7},     // cyan, magenta, light grey
}};

// A 6-bit palette value, rgbRGB: high bits worth 0xAA, low bits 0x55 in each channel.
constexpr uint32_t ega_rgb(uint8_t value) {
    auto channel = [value](int high_bit, int low_bit) {
        return 0xAAu * ((value >> high_bit) & 1) + 0x55u * ((value >> low_bit) & 1);
    };
    return channel(2, 5) << 16 | channel(1, 4) << 8 | channel(0, 3);
}

}  // namespace machine
