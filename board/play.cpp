// Play input: the cursor, picks and swaps, and the blinking cursor outline.
#include "board/play.h"

#include "board/tile_grid.h"
#include "board/view.h"
#include "machine/graphics/graphics.h"
#include "machine/keyboard.h"
#include "machine/mouse.h"
#include "state/display_metrics.h"
#include "state/game_state.h"
#include "ui/sound_effects.h"
#include "ui/status_line.h"

PlayState play;

void PlayState::reset() {
    *this = PlayState{};
}

namespace {

struct Move {
    int16_t dx;
    int16_t dy;
};

struct KeyMove {
    int16_t code;
    Move move;
};

// Codes are compared as read, so a capital letter moves the cursor like the key whose scan
// code it shares: G Home, H Up, I PgUp, K Left, M Right, O End, P Down, Q PgDn
// (docs/quirks.md).
constexpr KeyMove key_moves[] = {
    {71, {-1, -1}},  // Home
    {72, {0, -1}},   // Up
    {73, {+1, -1}},  // PgUp
    {75, {-1, 0}},   // Left
    {77, {+1, 0}},   // Right
    {79, {-1, +1}},  // End
    {80, {0, +1}},   // Down
    {81, {+1, +1}},  // PgDn
};

Move move_for(int16_t code) {
    for (const KeyMove& key : key_moves) {
        if (key.code == code) {
            return key.move;
        }
    }
    return {0, 0};
}

// Each axis on its own: a step off the grid is dropped on that axis only.
void move_cursor(Move move) {
    int16_t old_col = game.cursor_col;
    int16_t old_row = game.cursor_row;
    game.cursor_col = static_cast<int16_t>(game.cursor_col + move.dx);
    game.cursor_row = static_cast<int16_t>(game.cursor_row + move.dy);
    if (game.cursor_col < 0 || game.cursor_col == board.game_cols) {
        game.cursor_col = old_col;
    }
    if (game.cursor_row < 0 || game.cursor_row == board.game_rows) {
        game.cursor_row = old_row;
    }
}

uint8_t keyboard_half(void (*open_menu)()) {
    uint8_t picked = 0;
    Move move{0, 0};
    if (kbhit()) {
        int16_t code = getch();
        switch (code) {
            case 13:
            case 32:
                pick_tile();
                picked = 1;
                break;
            case 27:
                open_menu();
                break;
            case 86:
            case 118:
                view_picture();
                break;
            default:
                move = move_for(code);
                break;
        }
    }
    move_cursor(move);
    return picked;
}

uint8_t mouse_half(void (*open_menu)()) {
    int16_t old_col = game.cursor_col;
    int16_t old_row = game.cursor_row;
    wait_click_or_key(game.use_mouse);
    // Unsigned, as the pointer's position always is; off the grid keeps that coordinate.
    uint16_t col = static_cast<uint16_t>(static_cast<uint16_t>(mouse_event.x) /
                                         static_cast<uint16_t>(board.game_tile_width) /
                                         static_cast<uint16_t>(display.x_divisor));
    uint16_t row = static_cast<uint16_t>(static_cast<uint16_t>(mouse_event.y) /
                                         static_cast<uint16_t>(board.game_tile_height));
    game.cursor_col =
        col < static_cast<uint16_t>(board.game_cols) ? static_cast<int16_t>(col) : old_col;
    game.cursor_row =
        row < static_cast<uint16_t>(board.game_rows) ? static_cast<int16_t>(row) : old_row;
    while (kbhit()) {
        int16_t code = getch();
        if (code == 86 || code == 118) {
            view_picture();
        }
    }
    // Read after the keys: a VIEW ended by a click leaves that click here.
    uint8_t picked = 0;
    switch (mouse_event.condition) {
        case left_released:
            pick_tile();
            picked = 1;
            break;
        case right_released:
            open_menu();
            break;
        case middle_released:
            view_picture();
            break;
        default:
            break;
    }
    return picked;
}

// The cross through the middle of a tile; putting it twice takes it away.
void toggle_cross(const Tile& tile) {
    putimage(tile.left, static_cast<int16_t>(tile.top + board.game_tile_height / 2),
             board.h_bar_image, XOR_PUT);
    putimage(static_cast<int16_t>(tile.left + board.game_tile_width / 2), tile.top,
             board.v_bar_image, XOR_PUT);
}

// The four edges of a tile: its own top and left grid lines, and those of its neighbours
// below and to the right (or the free area next to the grid).
void toggle_outline(const Tile& tile) {
    putimage(tile.left, tile.top, board.h_bar_image, XOR_PUT);
    putimage(tile.left, tile.top, board.v_bar_image, XOR_PUT);
    putimage(tile.left, static_cast<int16_t>(tile.top + board.game_tile_height), board.h_bar_image,
             XOR_PUT);
    putimage(static_cast<int16_t>(tile.left + board.game_tile_width), tile.top, board.v_bar_image,
             XOR_PUT);
}

const Tile& cursor_tile() {
    return board.tile_grid[game.cursor_col][game.cursor_row];
}

}  // namespace

uint8_t play_step(void (*open_menu)()) {
    uint8_t picked = 0;
    if (game.use_mouse == 0) {
        picked = keyboard_half(open_menu);
    }
    // Also when the menu of the keyboard half has just switched play to the mouse.
    if (game.use_mouse == 1) {
        picked = static_cast<uint8_t>(picked | mouse_half(open_menu));
    }
    return picked;
}

void pick_tile() {
    if (game.selection_pending == 0) {
        game.selection_pending = 1;
        play.selected_col = game.cursor_col;
        play.selected_row = game.cursor_row;
        toggle_cross(board.tile_grid[play.selected_col][play.selected_row]);
        pick_sound(game.sound_on);
        return;
    }
    game.selection_pending = 0;
    toggle_cross(board.tile_grid[play.selected_col][play.selected_row]);
    swap_tiles(0, play.selected_col, play.selected_row, game.cursor_col, game.cursor_row);
    swap_sound(game.sound_on);
}

void blink_cursor() {
    if (game.use_mouse == 1) {
        return;
    }
    const Tile& tile = cursor_tile();
    bool first_pass = true;
    // Every pass puts everything twice, so the screen is as it was whenever a pass ends.
    while (!kbhit()) {
        if (first_pass) {
            flash_tile();
            first_pass = false;
        }
        toggle_outline(tile);
        toggle_outline(tile);
    }
}

void flash_tile() {
    const Tile& tile = cursor_tile();
    getimage(tile.left, tile.top, tile.right, tile.bottom, board.swap_buffer_a);
    putimage(tile.left, tile.top, board.swap_buffer_a, NOT_PUT);
    putimage(tile.left, tile.top, board.swap_buffer_a, COPY_PUT);
}
