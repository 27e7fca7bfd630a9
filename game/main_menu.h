// The main menu and its option menus: start, pictures, view, help, sound, level, input device
// and quitting.
#pragma once

#include <cstdint>

// Remembered lines of the menus, kept for the whole run.
extern int8_t main_menu_choice;
extern int8_t sound_choice;
extern int8_t level_choice;

// Opens the main menu until START, VIEW, either answer of the quit menu or a cancel ends it.
// May change quit_requested, game_over, picture_loaded, use_mouse, sound_on and the grid size.
void main_menu();

// Start-of-run state: START highlighted, sound on, NOVICE (the 4 x 4 grid of the start).
void main_menu_reset();
