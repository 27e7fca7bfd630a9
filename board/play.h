// Play input: the cursor, picks and swaps, and the blinking cursor outline.
#pragma once

#include <cstdint>

// What play keeps between steps besides the shared game state.
struct PlayState {
    int16_t selected_col;  // the first tile of a pending pair
    int16_t selected_row;

    void reset();
};

extern PlayState play;

// One key or one mouse event of play; 1 when it picked a tile. The menu key or button calls
// `open_menu`, which the game above the board provides.
uint8_t play_step(void (*open_menu)());
// Picks the tile under the cursor: the first of a pair is marked with a cross, the second
// trades places with it.
void pick_tile();
// Blinks the outline of the cursor tile until a key is waiting (keyboard play only).
void blink_cursor();
// Shows the cursor tile inverted for an instant.
void flash_tile();
