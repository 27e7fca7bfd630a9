// VIEW: the whole picture in the middle of a game, for one point.
#include "board/view.h"

#include "board/score.h"
#include "board/tile_grid.h"
#include "machine/graphics/graphics.h"
#include "machine/keyboard.h"
#include "machine/speaker.h"
#include "state/display_metrics.h"
#include "state/game_state.h"
#include "ui/status_line.h"

namespace {

// The level menu may have changed the grid size already; the board on the screen is still
// the game's own, so VIEW keeps to it.
template <typename Visit>
void each_tile(Visit visit) {
    for (int16_t row = 0; row < board.game_rows; ++row) {
        for (int16_t col = 0; col < board.game_cols; ++col) {
            visit(col, row, board.tile_grid[col][row]);
        }
    }
}

// The tile that shows `piece` now.
void find_piece(int16_t piece, int16_t& col_found, int16_t& row_found) {
    each_tile([&](int16_t col, int16_t row, const Tile& tile) {
        if (tile.current == piece) {
            col_found = col;
            row_found = row;
        }
    });
}

void show_page_1() {
    setvisualpage(1);
    setactivepage(1);
    wait_click_or_key(game.use_mouse);
    setvisualpage(0);
    setactivepage(0);
}

// Every piece home, a wait, then every piece back where it was.
void unscramble_and_back() {
    each_tile([](int16_t, int16_t, Tile& tile) { tile.saved = tile.current; });
    // Every tile before T already shows its own piece, so the one found is T or a later one.
    each_tile([](int16_t col, int16_t row, const Tile& tile) {
        int16_t from_col = col, from_row = row;
        find_piece(tile.home, from_col, from_row);
        swap_tiles(0, from_col, from_row, col, row);
    });
    show_status("Press any key/button to start", 0, game.use_mouse);
    wait_click_or_key(game.use_mouse);
    show_status("Wait, Scrambling ...", 0, 0);
    each_tile([](int16_t col, int16_t row, const Tile& tile) {
        int16_t from_col = col, from_row = row;
        find_piece(tile.saved, from_col, from_row);
        swap_tiles(0, col, row, from_col, from_row);
    });
}

}  // namespace

void view_picture() {
    // Between games there is no board to look at, and nothing is charged.
    if (board.swap_buffer_a == nullptr) {
        return;
    }
    show_status("Unscrambling ...", 0, 0);
    take_point();
    if (display.two_pages == 1) {
        show_page_1();
    } else {
        unscramble_and_back();
    }
    show_status(game.use_mouse == 0 ? "KEYBOARD: Use Arrows, V, SpaceBar, <ESC>"
                                    : "MOUSE: Use Left button,V, Right for MENU",
                0, 0);
    delay(500);
    // The key that ended the wait and any pressed since; a click stays for play to see.
    while (kbhit()) {
        getch();
    }
}
