// Colours: the drawing colour, the palette, and what colour each pixel value shows as.
#include <array>
#include <cstdint>

#include "machine/graphics/adapter.h"
#include "machine/graphics/colour_tables.h"
#include "machine/graphics/graphics.h"

namespace machine {
namespace {

// Both EGA colour kinds load these sixteen 6-bit values whole in reset_palette.
constexpr std::array<uint8_t, 16> ega_default_palette{0,  1,  2,  3,  4,  5,  20, 7,
                                                      56, 57, 58, 59, 60, 61, 62, 63};

// The palette value that two-colour modes give entry 1; pixel_rgb looks it up in usual_colours.
constexpr uint8_t white = 15;

// Monochrome palette entries are brightness levels 0..3 of an amber phosphor.
constexpr uint8_t brightest = 3;
// Indexed by entry & brightest, so any stored value lands on one of these four 0xRRGGBB shades.
constexpr std::array<uint32_t, 4> phosphor_shades{0x000000, 0x7A5200, 0xC48400, 0xFFB000};

// The entry must lie in 0..pixel_mask: 0..3 for EGA64HI, 0..15 for VGAHI.
bool palette_entry_exists(int16_t entry) {
    return adapter.mode != nullptr && entry >= 0 && entry <= adapter.pixel_mask;
}

}  // namespace

// Requires an open mode, since adapter.mode is read. Every entry is zeroed first, so entries that
// a kind does not set keep 0 as a background.
void reset_palette() {
    adapter.palette.fill(0);
    switch (adapter.mode->kind) {
        case ColourKind::ega_palette:
        case ColourKind::ega_200_line:
            adapter.palette = ega_default_palette;
            break;
        case ColourKind::cga_four:
            // For CGAC2, entries 1..3 take cga_palettes[2][0..2]; entry 0 stays 0.
            for (int i = 0; i < 3; ++i) {
                adapter.palette[i + 1] = cga_palettes[adapter.mode->cga_palette][i];
            }
            break;
        case ColourKind::two_colour:
            adapter.palette[1] = white;
            break;
        case ColourKind::monochrome:
            // Hercules has pixel_mask 1, so entry 1 gets 3. EGAMONOHI has mask 3, so entries 1, 2
            // and 3 get levels 1, 2 and 3.
            for (int value = 1; value <= adapter.pixel_mask; ++value) {
                // Hercules has one lit level; the monochrome EGA three.
                adapter.palette[value] =
                    adapter.pixel_mask == 1 ? brightest : static_cast<uint8_t>(value);
            }
            break;
    }
    display_changed();
}

uint32_t pixel_rgb(uint8_t value) {
    // Masking with 15 keeps the index inside the 16-entry palette, whatever the value.
    uint8_t entry = adapter.palette[value & 15];
    switch (adapter.mode->kind) {
        case ColourKind::ega_palette:
            return ega_rgb(entry);
        case ColourKind::ega_200_line:
            // Palette values 0..15 show as the usual colours, as a 200-line display shows them.
            return entry < 16 ? usual_colours[entry] : ega_rgb(entry);
        case ColourKind::cga_four:
        case ColourKind::two_colour:
            return usual_colours[entry & 15];
        case ColourKind::monochrome:
            return phosphor_shades[entry & brightest];
    }
    return 0;
}

}  // namespace machine

using machine::adapter;

void setcolor(int16_t colour) {
    adapter.colour = colour;
}

int16_t getcolor() {
    return adapter.colour;
}

// Colours outside 0..15 set grError, as does a closed adapter. Other modes copy the value now held
// at entry colour, so setbkcolor(2) on EGA copies palette[2]; that entry must exist in the mode.
void setbkcolor(int16_t colour) {
    if (adapter.mode == nullptr || colour < 0 || colour > 15) {
        adapter.result = grError;
        return;
    }
    switch (adapter.mode->kind) {
        case machine::ColourKind::cga_four:
        case machine::ColourKind::two_colour:
            // The background of a CGA-style display is any of the usual sixteen colours.
            adapter.palette[0] = static_cast<uint8_t>(colour);
            break;
        default:
            if (!machine::palette_entry_exists(colour)) {
                adapter.result = grError;
                return;
            }
            adapter.palette[0] = colour == 0 ? 0 : adapter.palette[colour];
            break;
    }
    machine::display_changed();
}

// Stored values are masked by kind: EGA keeps 6 bits (value & 63), CGA-style kinds 4 bits, and
// monochrome a brightness of 0..3.
void setpalette(int16_t entry, int16_t value) {
    if (!machine::palette_entry_exists(entry)) {
        adapter.result = grError;
        return;
    }
    switch (adapter.mode->kind) {
        case machine::ColourKind::ega_palette:
        case machine::ColourKind::ega_200_line:
            adapter.palette[entry] = static_cast<uint8_t>(value & 63);
            break;
        case machine::ColourKind::cga_four:
            // Only the background can be chosen; the three colours come with the mode.
            if (entry != 0) {
                adapter.result = grError;
                return;
            }
            adapter.palette[0] = static_cast<uint8_t>(value & 15);
            break;
        case machine::ColourKind::two_colour:
            adapter.palette[entry] = static_cast<uint8_t>(value & 15);
            break;
        case machine::ColourKind::monochrome:
            adapter.palette[entry] = static_cast<uint8_t>(value & machine::brightest);
            break;
    }
    machine::display_changed();
}
