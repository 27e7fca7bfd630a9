// Start of a game: lays the grid lines into the picture and scrambles the tiles.
#include "board/scramble.h"

#include <cstdint>

#include "board/tile_grid.h"
#include "machine/graphics/graphics.h"
#include "machine/keyboard.h"
#include "machine/mouse.h"
#include "machine/random.h"
#include "state/display_metrics.h"
#include "state/game_state.h"
#include "ui/status_line.h"

namespace {

// Cuts the picture into tiles: every tile gets its rectangle, its piece number and the dashed
// lines along its top row and left column, which then travel with it.
void lay_tiles() {
    for (int16_t row = 0; row < board.grid_rows; ++row) {
        for (int16_t col = 0; col < board.grid_cols; ++col) {
            Tile& tile = board.tile_grid[col][row];
            tile.left = static_cast<int16_t>(col * board.tile_width);
            tile.top = static_cast<int16_t>(row * board.tile_height);
            tile.right = static_cast<int16_t>(tile.left + board.tile_width - 1);
            tile.bottom = static_cast<int16_t>(tile.top + board.tile_height - 1);
            putimage(tile.left, tile.top, board.h_bar_image, COPY_PUT);
            putimage(tile.left, tile.top, board.v_bar_image, COPY_PUT);
            tile.home = static_cast<int16_t>(row * board.grid_rows + col);
            tile.current = tile.home;
        }
    }
}

// Keeps the whole board on page 1 for VIEW.
void copy_board_to_page_1() {
    setactivepage(1);
    show_status(" PC         VORLAN", 0, 0);
    for (int16_t row = 0; row < board.grid_rows; ++row) {
        for (int16_t col = 0; col < board.grid_cols; ++col) {
            swap_tiles(1, col, row, col, row);
        }
    }
    setactivepage(1);
    show_status("Press any key/button to start", 0, 0);
    setactivepage(0);
}

bool stop_asked() {
    return (game.use_mouse == 1 && mouse_condition() != 0) || kbhit();
}

void scramble() {
    uint16_t swaps = 0;
    const uint16_t minimum = static_cast<uint16_t>(2 * board.piece_count);
    for (;;) {
        for (int16_t row = 0; row < board.grid_rows; ++row) {
            for (int16_t col = 0; col < board.grid_cols; ++col) {
                int16_t target_row = static_cast<int16_t>(random_value() % board.grid_rows);
                int16_t target_col = static_cast<int16_t>(random_value() % board.grid_cols);
                swap_tiles(0, col, row, target_col, target_row);
                ++swaps;
                if (swaps < minimum) {
                    continue;
                }
                if (swaps == minimum) {
                    show_status(game.use_mouse == 1 ? "SCRAMBLING.. press any button to start"
                                                    : "SCRAMBLING.. press any key to start",
                                0, 0);
                }
                // Whatever stops it is left for the first play step.
                if (stop_asked()) {
                    return;
                }
            }
        }
    }
}

}  // namespace

void lay_and_scramble() {
    show_status(game.use_mouse == 1 ? "MOUSE: " : "KEYBOARD: ", 1, game.use_mouse);
    lay_tiles();
    if (display.two_pages == 1) {
        copy_board_to_page_1();
    }
    show_status("Wait, Scrambling ...", 0, 0);
    if (game.use_mouse == 1) {
        // Only mouse events from now on stop the scramble.
        mouse_clear_condition();
    }
    scramble();
    show_status(game.use_mouse == 1 ? "MOUSE: Use Left button,V, Right for MENU"
                                    : "KEYBOARD: Use Arrows, V, SpaceBar, <ESC>",
                0, 0);
}
