// The game driver: start-up, the outer loop (choose a picture, main menu), one game per pass
// of the inner loop, and the end.
#include "game/driver.h"

#include <cstring>

#include "board/play.h"
#include "board/scramble.h"
#include "board/solved.h"
#include "board/tile_grid.h"
#include "game/display_setup.h"
#include "game/main_menu.h"
#include "game/mouse_setup.h"
#include "game/texts.h"
#include "game/title_screen.h"
#include "machine/console.h"
#include "machine/graphics/graphics.h"
#include "machine/mouse.h"
#include "picture/chooser.h"
#include "picture/renderer.h"
#include "state/game_state.h"
#include "ui/status_line.h"

namespace {

void start_up(int argc, char** argv) {
    display_setup(argc, argv);
    title_screen(1);
    game.quit_requested = 0;
    game.new_picture = 0;
    game.sound_on = 1;
    set_grid_size(4);
    std::strcpy(game.picture_path, "VORLAN.GRF");
    mouse_setup(argc, argv);
}

void play_one_game() {
    game.selection_pending = 0;
    game.game_over = 0;
    game.score = static_cast<int16_t>(3 * board.piece_count);
    game.cursor_col = 0;
    game.cursor_row = 0;
    // Before the picture: making the grid-line images scribbles near the top-left corner.
    alloc_board_images();
    if (game.picture_loaded == 1) {
        draw_picture(maker_line, game.picture_path, display.outline_colour, display.ink_colour,
                     display.x_divisor, static_cast<uint8_t>(display.y_divisor),
                     display.colour_scheme);
    } else {
        title_screen(0);
    }
    lay_and_scramble();
    while (game.game_over == 0) {
        uint8_t picked = play_step(main_menu);
        if (picked == 1) {
            game.new_picture = check_solved();
        }
        if (game.game_over == 0) {
            blink_cursor();
        }
    }
    free_board_images();
}

}  // namespace

void game_driver(int argc, char** argv) {
    start_up(argc, argv);
    while (game.quit_requested == 0) {
        show_status(maker_line, 0, 0);
        game.picture_loaded = choose_picture("*.GRF");
        main_menu();
        game.new_picture = 0;
        while (game.quit_requested == 0 && game.new_picture == 0) {
            play_one_game();
        }
    }
    title_screen(1);
    if (mouse_present()) {
        mouse_reset();
    }
    closegraph();
    // Every run ends with status 1, the normal quit included (docs/quirks.md).
    machine::program_exit(1);
}
