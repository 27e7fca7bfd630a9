// Placeholder until play lands: every step is a pick.
#include "board/play.h"

uint8_t play_step() {
    return 1;
}

void blink_cursor() {}
