// The keyboard's buffer of 15 keystrokes, which the BIOS fills and the keyboard calls read.
#pragma once

#include <cstdint>

namespace machine {

constexpr int key_buffer_size = 15;

// A keystroke for the key buffer: `ascii` 0 makes it an extended key read as 0, then `scan`.
struct DosKey {
    uint8_t ascii;
    uint8_t scan;
    bool operator==(const DosKey&) const = default;
};

// Puts a keystroke in the buffer; dropped when the buffer is full. Returns whether it was taken.
bool keyboard_push(uint8_t ascii, uint8_t scan);
void keyboard_reset();
// Codes waiting, the second half of an extended key included.
int keyboard_pending();
// The next code, when one is waiting: an extended key gives 0, then its scan code.
bool keyboard_next_code(int16_t& code);

}  // namespace machine
