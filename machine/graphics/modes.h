// The table of every display mode the adapter offers: size, colours, pages and colour kind.
#pragma once

#include <cstdint>
#include <span>

namespace machine {

// How a pixel value becomes a colour on the screen.
enum class ColourKind : uint8_t {
    ega_palette,   // 16 entries of 6-bit rgbRGB palette values
    ega_200_line,  // as ega_palette, but palette values 0..15 show as the usual 16 colours
    cga_four,      // entry 0 a background colour, 1..3 fixed by one of the palettes C0..C3
    two_colour,    // 0 background, 1 foreground
    monochrome,    // shades of one phosphor colour
};

struct ModeRow {
    int16_t driver;
    int16_t mode;
    int16_t width;
    int16_t height;
    int16_t max_colour;  // always one less than a power of two: it is also the pixel mask
    int16_t pages;
    ColourKind kind;
    uint8_t cga_palette;  // 0..3 for cga_four rows, 0 otherwise
};

std::span<const ModeRow> mode_table();

// The row for a driver and mode, or null. The monochrome EGA opens its only mode whatever mode
// number it is given (the display set-up asks for mode 0).
const ModeRow* find_mode(int16_t driver, int16_t mode);

}  // namespace machine
