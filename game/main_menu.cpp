// The main menu and its option menus: a loop around the pop-up menu that acts on the picked
// item and opens the main menu again until an item or a cancel ends it.
#include "game/main_menu.h"

#include "board/tile_grid.h"
#include "board/view.h"
#include "picture/chooser.h"
#include "machine/mouse.h"
#include "state/display_metrics.h"
#include "state/game_state.h"
#include "game/menu_texts.h"
#include "ui/popup_menu.h"
#include "ui/status_line.h"

int8_t main_menu_choice = 0;
int8_t sound_choice = 0;
int8_t level_choice = 1;

namespace {

enum MainItem : uint8_t {
    item_start,
    item_images,
    item_view,
    item_help,
    item_sound,
    item_level,
    item_mouse,
    item_quit,
};

constexpr int16_t level_grid_sizes[] = {3, 4, 6, 7};

// The mouse menu shows the input device in use, not the last answer.
int8_t mouse_choice = 0;

// Every menu here is a panel in the outline colour with ink text, driven as use_mouse says
// at the moment it opens.
uint8_t open_menu(const char* const* items, int8_t& choice, int16_t count) {
    return popup_menu(items, choice, count, display.ink_colour, display.outline_colour,
                      game.use_mouse);
}

void sound_menu() {
    uint8_t r = open_menu(sound_items, sound_choice, 2);
    if (r == 0) {
        game.sound_on = 1;
    } else if (r == 1) {
        game.sound_on = 0;
    }
}

void level_menu() {
    uint8_t r = open_menu(level_items, level_choice, 4);
    set_grid_size(r == menu_cancelled ? board.grid_cols : level_grid_sizes[r]);
    if (r != menu_cancelled) {
        // Even the level in force starts a new game: the player asked for one.
        game.game_over = 1;
        main_menu_choice = item_start;
    }
}

void mouse_menu() {
    mouse_choice = game.use_mouse ? 1 : 0;
    uint8_t r = open_menu(mouse_items, mouse_choice, 2);
    // No mouse calls: the handler and play window set up at start stay in place while the
    // keyboard is used.
    if (r == 0) {
        game.use_mouse = 0;
        show_status(keyboard_notice, 0, 0);
    } else if (r == 1 && mouse_present()) {
        game.use_mouse = 1;
        show_status(mouse_notice, 0, 0);
    }
}

}  // namespace

void main_menu_reset() {
    main_menu_choice = item_start;
    sound_choice = 0;
    level_choice = 1;
    mouse_choice = 0;
}

void main_menu() {
    bool done = false;
    uint8_t result = menu_cancelled;
    do {
        // Help and quit open on their first line every time.
        int8_t local_choice = 0;
        result = open_menu(main_menu_items, main_menu_choice, 8);
        switch (result) {
            case item_start:
                done = true;
                break;
            case item_images:
                game.picture_loaded = choose_picture("*.GRF");
                if (game.picture_loaded == 1) {
                    main_menu_choice = item_start;
                }
                break;
            case item_view:
                view_picture();
                done = true;
                break;
            case item_help:
                open_menu(help_items, local_choice, 15);
                break;
            case item_sound:
                sound_menu();
                break;
            case item_level:
                level_menu();
                break;
            case item_mouse:
                mouse_menu();
                break;
            case item_quit: {
                uint8_t r = open_menu(quit_items, local_choice, 2);
                if (r == 1) {
                    game.game_over = 1;
                    game.quit_requested = 1;
                }
                done = r != menu_cancelled;
                break;
            }
            default:
                break;
        }
    } while (result != menu_cancelled && !done);
}
