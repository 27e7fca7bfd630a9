// The pseudo-random generator: a linear congruential generator with 15-bit results.
#include "machine/random.h"

#include <cstdlib>
#include <ctime>

namespace {

// Starts at 1, so an unseeded run gives a fixed sequence.
uint32_t state = 1;

}  // namespace

void random_seed(uint16_t seed) {
    state = seed;
}

int16_t random_value() {
    state = state * 1103515245u + 12345u;
    // Bits 16 to 30 of the state, so 0 to 32767.
    return static_cast<int16_t>((state >> 16) & 0x7FFF);
}

void random_seed_from_clock() {
    const char* fixed = std::getenv("VORLAN_SEED");
    if (fixed != nullptr && *fixed != '\0') {
        char* end = nullptr;
        unsigned long value = std::strtoul(fixed, &end, 10);
        // Only a string that is all decimal digits counts, so "12x" falls back to the clock; the
        // cast keeps the low 16 bits, so 65537 seeds 1.
        if (*end == '\0') {
            random_seed(static_cast<uint16_t>(value));
            return;
        }
    }
    random_seed(static_cast<uint16_t>(std::time(nullptr)));
}
