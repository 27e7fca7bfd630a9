// Placeholder until the status line lands: messages are not shown and nothing waits.
#include "ui/status_line.h"

void show_status(const char*, uint8_t, uint8_t) {}

int16_t text_at(int16_t, int16_t&, int16_t&, const char*, ...) {
    return 0;
}

void wait_click_or_key(uint8_t) {}
