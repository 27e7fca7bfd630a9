// The sound effects: series of beeps on the speaker, each a fixed step from the last.
#pragma once

#include <cstdint>

// `count` beeps of `on_ms` with `off_ms` of silence after each, the frequency moving by
// `step` in `direction` (+1 or -1) from one to the next. Silent and instant unless `enabled`.
void tone_sweep(uint16_t start_frequency, uint16_t on_ms, uint16_t off_ms, uint16_t step,
                int16_t count, int16_t direction, uint8_t enabled);

// A falling chirp: the first tile of a pair is picked.
void pick_sound(uint8_t enabled);
// A rising chirp: the second tile is picked and the two trade places.
void swap_sound(uint8_t enabled);
// Three groups of a rising, a falling and a rising sweep: the picture is whole.
void solved_fanfare(uint8_t enabled);
