// The pseudo-random generator of the game: values 0 to 32767 from a 16-bit seed.
#pragma once

#include <cstdint>

void random_seed(uint16_t seed);
int16_t random_value();

// Seeds from the time in seconds, or from VORLAN_SEED when it holds a number.
void random_seed_from_clock();
