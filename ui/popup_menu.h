// The pop-up menu: the one menu of the game, a framed list of lines with a highlight bar.
#pragma once

#include <cstdint>

// The answer for a cancel, or for a menu that found no memory for its buffers.
constexpr uint8_t menu_cancelled = 255;

// Opens a menu of `count` lines over the middle of the screen and returns the picked line or
// menu_cancelled. `choice` is the caller's remembered line: highlighted first, the picked line
// afterwards, and its entry value again after a cancel. The box is as wide as the first item
// (at least 8 characters); items are drawn as they are, never as formats. The screen under
// the box, the drawing colour and the fill settings are as before once it returns.
uint8_t popup_menu(const char* const* items, int8_t& choice, int16_t count, int16_t frame_colour,
                   int16_t fill_colour, uint8_t use_mouse);
