// Play input: the cursor, picks and swaps, and the blinking cursor outline.
#pragma once

#include <cstdint>

uint8_t play_step();
void blink_cursor();
