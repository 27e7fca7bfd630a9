// The game state shared by every part of the game, and the one way out on a fatal error.
#pragma once

#include <cstdint>

struct GameState {
    uint8_t quit_requested;
    uint8_t game_over;
    uint8_t new_picture;
    uint8_t picture_loaded;
    char picture_path[13];  // a name of up to 8 characters and ".GRF", then the terminator
    uint8_t use_mouse;
    uint8_t sound_on;
    uint8_t selection_pending;
    int16_t score;
    int16_t cursor_col;
    int16_t cursor_row;

    void reset();
};

extern GameState game;

// Closes graphics, writes the message of `code` (0 to 3) and ends the run with status 1.
[[noreturn]] void fatal_error(uint8_t code);
