// Placeholder until the board lands: the grid size only.
#include "board/tile_grid.h"

Board board;

void Board::reset() {
    *this = Board{};
}

void set_grid_size(int16_t n) {
    board.grid_cols = n;
    board.grid_rows = n;
    board.piece_count = static_cast<int16_t>(n * n);
}

void alloc_board_images() {}
void free_board_images() {}
void swap_tiles(uint8_t, int16_t, int16_t, int16_t, int16_t) {}
