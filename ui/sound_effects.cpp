// Placeholder until the sound effects land: silent.
#include "ui/sound_effects.h"

void tone_sweep(uint16_t, uint16_t, uint16_t, uint16_t, int16_t, int16_t, uint8_t) {}
