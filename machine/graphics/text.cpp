// Text in the built-in font: style, justification, measuring and drawing.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "machine/clock.h"
#include "machine/graphics/adapter.h"
#include "machine/graphics/font.h"
#include "machine/graphics/graphics.h"

namespace machine {
namespace {

constexpr int glyph_size = 8;
constexpr int16_t largest_text_size = 10;

int text_length(const char* text) {
    return text == nullptr ? 0 : static_cast<int>(std::strlen(text));
}

int16_t clamp_to_int16(int64_t value) {
    return static_cast<int16_t>(std::min<int64_t>(value, INT16_MAX));
}

// Draws one glyph into the cell whose top-left corner is (left, top), already known to be
// wholly on the screen. Vertical text turns the glyph a quarter turn anticlockwise.
int64_t draw_glyph(const Glyph& rows, int left, int top, int scale, uint8_t colour) {
    bool vertical = adapter.text_direction == VERT_DIR;
    int64_t written = 0;
    for (int row = 0; row < glyph_size; ++row) {
        for (int column = 0; column < glyph_size; ++column) {
            if (!((rows[row] >> (7 - column)) & 1)) {
                continue;
            }
            int x = left + (vertical ? row : column) * scale;
            int y = top + (vertical ? glyph_size - 1 - column : row) * scale;
            for (int dy = 0; dy < scale; ++dy) {
                std::memset(pixel_row(y + dy) + x, colour, static_cast<size_t>(scale));
            }
            written += scale * scale;
        }
    }
    return written;
}

}  // namespace
}  // namespace machine

using machine::adapter;

void settextstyle(int16_t font, int16_t direction, int16_t size) {
    // No font files are read: every font is the built-in one.
    (void)font;
    adapter.text_direction = direction == VERT_DIR ? VERT_DIR : HORIZ_DIR;
    adapter.text_size = std::clamp<int16_t>(size, 1, machine::largest_text_size);
}

void settextjustify(int16_t horizontal, int16_t vertical) {
    if (horizontal < LEFT_TEXT || horizontal > RIGHT_TEXT || vertical < BOTTOM_TEXT ||
        vertical > TOP_TEXT) {
        adapter.result = grError;
        return;
    }
    adapter.text_horizontal = horizontal;
    adapter.text_vertical = vertical;
}

int16_t textheight(const char*) {
    return static_cast<int16_t>(machine::glyph_size * adapter.text_size);
}

int16_t textwidth(const char* text) {
    return machine::clamp_to_int16(static_cast<int64_t>(machine::glyph_size) * adapter.text_size *
                                   machine::text_length(text));
}

void outtextxy(int16_t x, int16_t y, const char* text) {
    int length = machine::text_length(text);
    int cell = machine::glyph_size * adapter.text_size;
    bool vertical = adapter.text_direction == VERT_DIR;
    // The text's extent on the screen: along the writing direction and across it.
    int64_t along = static_cast<int64_t>(cell) * length;
    int64_t extent_x = vertical ? cell : along;
    int64_t extent_y = vertical ? along : cell;
    int64_t left = x;
    if (adapter.text_horizontal == CENTER_TEXT) {
        left -= extent_x / 2;
    } else if (adapter.text_horizontal == RIGHT_TEXT) {
        left -= extent_x;
    }
    int64_t top = y;
    if (adapter.text_vertical == CENTER_TEXT) {
        top -= extent_y / 2;
    } else if (adapter.text_vertical == BOTTOM_TEXT) {
        top -= extent_y;
    }

    uint8_t colour = static_cast<uint8_t>(adapter.colour & adapter.pixel_mask);
    int64_t written = 0;
    for (int i = 0; i < length; ++i) {
        // Horizontal text runs to the right; vertical text upwards, from the bottom.
        int64_t cell_left = vertical ? left : left + static_cast<int64_t>(i) * cell;
        int64_t cell_top = vertical ? top + extent_y - static_cast<int64_t>(i + 1) * cell : top;
        // A character that does not fit wholly on the screen is left out.
        if (cell_left < 0 || cell_top < 0 || cell_left + cell > adapter.width ||
            cell_top + cell > adapter.height) {
            continue;
        }
        written += machine::draw_glyph(machine::glyph(static_cast<unsigned char>(text[i])),
                                       static_cast<int>(cell_left), static_cast<int>(cell_top),
                                       adapter.text_size, colour);
    }
    if (written > 0) {
        machine::active_page_changed();
    }
    machine::clock_charge_pixels(std::max<int64_t>(written, 1));
}
