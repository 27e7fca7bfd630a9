// The status line along the bottom of the screen, formatted text output, and the wait for a
// click or a key.
#pragma once

#include <cstdint>

void show_status(const char* text, uint8_t wait, uint8_t by_button);
int16_t text_at(int16_t justify, int16_t& x, int16_t& y, const char* format, ...);
void wait_click_or_key(uint8_t by_mouse);
