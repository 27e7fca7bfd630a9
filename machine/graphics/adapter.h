// The emulated display adapter's state: the mode in force, its pages and every drawing setting.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "machine/graphics/modes.h"

namespace machine {

constexpr int max_pages = 4;

struct Adapter {
    // Null while graphics are closed; width and height are then 0, so every pixel is clipped.
    const ModeRow* mode = nullptr;
    int16_t driver = 0;
    int width = 0;
    int height = 0;
    uint8_t pixel_mask = 0;       // the mode's max colour: every value written is masked by it
    std::vector<uint8_t> memory;  // all pages one after the other, one byte a pixel
    uint8_t* active = nullptr;    // the active page's first pixel
    int16_t active_index = 0;
    int16_t visual_index = 0;

    int16_t colour = 0;
    std::array<uint8_t, 16> palette{};

    int16_t line_style = 0;
    uint16_t line_pattern = 0xFFFF;
    int16_t line_thickness = 1;

    int16_t fill_style = 1;
    int16_t fill_colour = 0;
    std::array<uint8_t, 8> user_pattern{};
    std::array<uint8_t, 8> fill_rows{};  // the pattern in force, whatever the style

    int16_t text_size = 1;
    int16_t text_direction = 0;
    int16_t text_horizontal = 0;
    int16_t text_vertical = 2;

    int16_t result = 0;                // what graphresult reports next
    std::array<bool, 3> registered{};  // by BuiltinDriver

    // Versions come from one counter, so the newest of two of them changes when either does.
    uint64_t changes = 0;
    std::array<uint64_t, max_pages> page_version{};
    uint64_t display_version = 0;  // palette, visual page, mode
};

extern Adapter adapter;

inline bool on_screen(int x, int y) {
    return static_cast<unsigned>(x) < static_cast<unsigned>(adapter.width) &&
           static_cast<unsigned>(y) < static_cast<unsigned>(adapter.height);
}

inline uint8_t* pixel_row(int y) {
    return adapter.active + static_cast<size_t>(y) * static_cast<size_t>(adapter.width);
}

// Called after any write to the active page, and after a change of how pages are shown.
inline void active_page_changed() {
    adapter.page_version[adapter.active_index] = ++adapter.changes;
}
inline void display_changed() {
    adapter.display_version = ++adapter.changes;
}

// Selects a page without checking it (page.cpp).
void select_pages(int16_t active, int16_t visual);
// Paints pixels x0..x1 of row y, already clipped, with the fill in force (fill.cpp).
void fill_span(int y, int x0, int x1);
// Recomputes fill_rows from the fill style and the user pattern (fill.cpp).
void update_fill_rows();
// The mode's default palette (palette.cpp).
void reset_palette();
// 0xRRGGBB of a pixel value in the mode in force (palette.cpp).
uint32_t pixel_rgb(uint8_t value);

// Closes graphics and forgets the linked drivers and the last error, for a fresh run.
void reset_adapter();

// Read accessors for tests and tools.
int16_t active_page();
int16_t visual_page();
// The pixels of a page of the mode in force, row by row; null while closed or out of range.
const uint8_t* page_pixels(int16_t page);

}  // namespace machine
