// The sound effects: series of beeps on the speaker, each a fixed step from the last.
#pragma once

#include <cstdint>

void tone_sweep(uint16_t start_frequency, uint16_t on_ms, uint16_t off_ms, uint16_t step,
                int16_t count, int16_t direction, uint8_t enabled);
