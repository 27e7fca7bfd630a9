// Shared by the board's tests: a game laid on a headless display over a picture whose every
// tile looks different, and ways to read the screen as a player would.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "board/play.h"
#include "board/scramble.h"
#include "board/tile_grid.h"
#include "machine/clock.h"
#include "machine/graphics/adapter.h"
#include "machine/graphics/font.h"
#include "machine/graphics/graphics.h"
#include "machine/keyboard.h"
#include "machine/mouse.h"
#include "machine/random.h"
#include "state/display_metrics.h"
#include "state/game_state.h"
#include "support/headless_display.h"

using Pixels = std::vector<uint8_t>;

// A copy of one page, row by row.
inline Pixels page_copy(int16_t page) {
    const uint8_t* pixels = machine::page_pixels(page);
    return Pixels(pixels, pixels + machine::adapter.width * machine::adapter.height);
}

inline uint8_t pixel_at(const Pixels& pixels, int x, int y) {
    return pixels[static_cast<size_t>(y) * machine::adapter.width + x];
}

// Pixels that differ between two copies inside the inclusive box.
inline int differing(const Pixels& a, const Pixels& b, int left, int top, int right, int bottom) {
    int count = 0;
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            count += pixel_at(a, x, y) != pixel_at(b, x, y);
        }
    }
    return count;
}

// The screen with the cross put on `tile`, worked out from the dashes of the grid-line images.
inline Pixels with_cross(Pixels pixels, const Tile& tile) {
    // The tile's own size: the grid size in force may already be the next game's.
    int width = tile.right - tile.left + 1;
    int height = tile.bottom - tile.top + 1;
    auto flip = [&](int x, int y) {
        uint8_t& p = pixels[static_cast<size_t>(y) * machine::adapter.width + x];
        p = static_cast<uint8_t>(p ^ display.ink_colour);
    };
    for (int i = 0; i < width; ++i) {
        if (i % 8 < 5) {
            flip(tile.left + i, tile.top + height / 2);
        }
    }
    for (int i = 0; i < height; ++i) {
        if (i % 8 < 5) {
            flip(tile.left + width / 2, tile.top + i);
        }
    }
    return pixels;
}

// Whether the band of rows from `top` shows exactly `text` in the built-in font at `scale`,
// in `ink` on 0, somewhere between columns `x_from` and `x_to`, and nothing else in ink.
inline bool shows_text(const Pixels& pixels, int top, int scale, const std::string& text, int ink,
                       int x_from, int x_to) {
    int cell = 8 * scale;
    int width = cell * static_cast<int>(text.size());
    int ink_in_band = 0;
    for (int y = top; y < top + cell; ++y) {
        for (int x = x_from; x <= x_to; ++x) {
            ink_in_band += pixel_at(pixels, x, y) == ink;
        }
    }
    for (int left = x_from; left + width - 1 <= x_to; ++left) {
        bool match = true;
        int ink_in_text = 0;
        for (int i = 0; match && i < static_cast<int>(text.size()); ++i) {
            const machine::Glyph& glyph = machine::glyph(static_cast<unsigned char>(text[i]));
            for (int y = 0; match && y < cell; ++y) {
                for (int x = 0; x < cell; ++x) {
                    bool bit = (glyph[y / scale] >> (7 - x / scale)) & 1;
                    uint8_t seen = pixel_at(pixels, left + i * cell + x, top + y);
                    if (seen != (bit ? ink : 0)) {
                        match = false;
                        break;
                    }
                    ink_in_text += bit;
                }
            }
        }
        if (match) {
            return ink_in_text == ink_in_band;
        }
    }
    return false;
}

// The status line's text, on a copy of a page.
inline bool status_reads(const Pixels& pixels, const std::string& text) {
    return shows_text(pixels, display.screen_max_y - display.text_height - 2, 1, text,
                      display.ink_colour, 1, display.screen_max_x - 1);
}

// The large line across the top of the screen.
inline bool top_line_reads(const Pixels& pixels, const std::string& text) {
    return shows_text(pixels, 0, 2, text, display.ink_colour, 0, display.screen_max_x);
}

// How many values the generator gave since it was seeded with `seed`: the next three values
// are found in its sequence from that seed.
inline int random_draws_since(uint16_t seed) {
    int16_t next[3] = {random_value(), random_value(), random_value()};
    random_seed(seed);
    std::vector<int16_t> sequence;
    for (int n = 0; n < 200000; ++n) {
        sequence.push_back(random_value());
        size_t size = sequence.size();
        if (size >= 3 && sequence[size - 3] == next[0] && sequence[size - 2] == next[1] &&
            sequence[size - 1] == next[2]) {
            return static_cast<int>(size) - 3;
        }
    }
    return -1;
}

class BoardTest : public HeadlessDisplay {
protected:
    void SetUp() override {
        HeadlessDisplay::SetUp();
        play.reset();
        backend.set_stall_limit_us(5'000'000);
    }

    // A game of n x n on the display of `letter`, its picture drawn, nothing laid yet.
    void new_game(const char* letter, int16_t n, uint8_t use_mouse = 0) {
        // Each game of a test starts its own stretch of virtual time.
        machine::clock_reset();
        open(letter);
        if (use_mouse == 1) {
            mouse_reset();
            mouse_set_handler(play_event_mask, mouse_handler);
            mouse_set_window(false, 0, 0,
                             static_cast<int16_t>((display.screen_max_x - 4) * display.x_divisor),
                             static_cast<int16_t>(display.screen_max_y - 11));
        }
        game.use_mouse = use_mouse;
        game.sound_on = 1;
        set_grid_size(n);
        game.score = static_cast<int16_t>(3 * board.piece_count);
        game.cursor_col = 0;
        game.cursor_row = 0;
        game.selection_pending = 0;
        game.game_over = 0;
        alloc_board_images();
        draw_test_picture();
    }

    // Blocks of colour in no tile-shaped order, so that every tile, and every part of one,
    // looks different. Colour 0 is left out: it is what a cleared pixel holds.
    static void draw_test_picture() {
        int colours = display.colour_count - 1;
        for (int y = 0; y <= display.screen_max_y - 11; y += 5) {
            for (int x = 0; x <= display.screen_max_x; x += 7) {
                int16_t colour = static_cast<int16_t>(1 + (x * 31 + y * 17 + x * y / 35) % colours);
                setfillstyle(SOLID_FILL, colour);
                bar(static_cast<int16_t>(x), static_cast<int16_t>(y), static_cast<int16_t>(x + 6),
                    static_cast<int16_t>(std::min(y + 4, display.screen_max_y - 11)));
            }
        }
        setfillstyle(EMPTY_FILL, display.ink_colour);
    }

    // Lays and scrambles with the keys that end the notice and the scramble, then puts every
    // piece home, leaving a whole board with its grid lines.
    void lay_whole_board() {
        backend.key_when_waiting(' ');
        backend.key_when_waiting(' ');
        lay_and_scramble();
        while (kbhit()) {
            getch();
        }
        put_every_piece_home();
    }

    static void put_every_piece_home() {
        for (int16_t row = 0; row < board.grid_rows; ++row) {
            for (int16_t col = 0; col < board.grid_cols; ++col) {
                int16_t piece = board.tile_grid[col][row].home;
                for (int16_t r = 0; r < board.grid_rows; ++r) {
                    for (int16_t c = 0; c < board.grid_cols; ++c) {
                        if (board.tile_grid[c][r].current == piece) {
                            swap_tiles(0, c, r, col, row);
                        }
                    }
                }
            }
        }
    }

    // `count` swaps of tiles picked at random by the generator seeded with `seed`, on an n x n
    // grid.
    static void swap_at_random(uint16_t seed, int count, int16_t n) {
        random_seed(seed);
        for (int i = 0; i < count; ++i) {
            swap_tiles(0, static_cast<int16_t>(random_value() % n),
                       static_cast<int16_t>(random_value() % n),
                       static_cast<int16_t>(random_value() % n),
                       static_cast<int16_t>(random_value() % n));
        }
    }

    static bool board_whole() {
        for (int16_t row = 0; row < board.grid_rows; ++row) {
            for (int16_t col = 0; col < board.grid_cols; ++col) {
                if (board.tile_grid[col][row].current != board.tile_grid[col][row].home) {
                    return false;
                }
            }
        }
        return true;
    }

    // The bottom-right corner of the grid, inclusive.
    static int grid_right() { return board.grid_cols * board.tile_width - 1; }
    static int grid_bottom() { return board.grid_rows * board.tile_height - 1; }
};
