// The keyboard: a 15-keystroke buffer read one code at a time, extended keys as 0 then scan code.
#pragma once

#include <cstdint>

// True while a code is waiting; does not consume it.
bool kbhit();
// Waits for a key and returns one code without echo.
int16_t getch();

namespace machine {

constexpr int key_buffer_size = 15;

// A keystroke for the key buffer: `ascii` 0 makes it an extended key read as 0, then `scan`.
struct DosKey {
    uint8_t ascii;
    uint8_t scan;
    bool operator==(const DosKey&) const = default;
};

// A keystroke from the backend: `ascii` 0 makes it an extended key read as 0, then `scan`.
// Dropped when the buffer is full; returns whether it was taken.
bool keyboard_push(uint8_t ascii, uint8_t scan);
void keyboard_reset();
// Codes waiting, the second half of an extended key included.
int keyboard_pending();

}  // namespace machine
