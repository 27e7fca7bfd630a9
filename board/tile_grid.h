// The tile grid: its geometry, the four image buffers of a game, and swapping two tiles.
#pragma once

#include <cstdint>

struct Tile {
    int16_t left;
    int16_t top;
    int16_t right;
    int16_t bottom;
    int16_t home;
    int16_t current;
    int16_t saved;
};

struct Board {
    Tile tile_grid[8][8];  // [column][row]
    int16_t grid_cols;
    int16_t grid_rows;
    int16_t piece_count;
    int16_t tile_width;
    int16_t tile_height;
    void* h_bar_image;
    void* v_bar_image;
    void* swap_buffer_a;
    void* swap_buffer_b;

    // The grid of the game on the screen, as its buffers were made for it. The level menu
    // changes the size above at once, while the game it ends is still being played out; play
    // and VIEW keep to this one so that no tile outside the records or larger than the
    // buffers is ever touched. All 0 between games.
    int16_t game_cols;
    int16_t game_rows;
    int16_t game_tile_width;
    int16_t game_tile_height;

    void reset();
};

extern Board board;

void set_grid_size(int16_t n);
// Ends the run with "OUT OF MEMORY ERROR" when any of the four cannot be had.
void alloc_board_images();
void free_board_images();
void swap_tiles(uint8_t copy_to_page_1, int16_t col_a, int16_t row_a, int16_t col_b, int16_t row_b);
