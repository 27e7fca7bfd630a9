// The keyboard buffer: 15 keystrokes; an extended key is one keystroke read as two codes.
#include "machine/keyboard.h"

#include <array>

#include "machine/clock.h"

namespace {

struct Keystroke {
    uint8_t ascii;
    uint8_t scan;
};

struct KeyBuffer {
    std::array<Keystroke, machine::key_buffer_size> keys{};
    int head = 0;
    int count = 0;
    bool scan_pending = false;  // the 0 of an extended key was read; its scan code is next
};
KeyBuffer buffer;

}  // namespace

bool kbhit() {
    machine::clock_charge_poll();
    return buffer.count > 0;
}

int16_t getch() {
    while (buffer.count == 0) {
        machine::clock_charge_poll();
    }
    Keystroke& key = buffer.keys[buffer.head];
    if (key.ascii == 0 && !buffer.scan_pending) {
        buffer.scan_pending = true;
        return 0;
    }
    buffer.scan_pending = false;
    buffer.head = (buffer.head + 1) % machine::key_buffer_size;
    --buffer.count;
    return key.ascii != 0 ? key.ascii : key.scan;
}

namespace machine {

bool keyboard_push(uint8_t ascii, uint8_t scan) {
    if (buffer.count == key_buffer_size) {
        return false;
    }
    buffer.keys[(buffer.head + buffer.count) % key_buffer_size] = Keystroke{ascii, scan};
    ++buffer.count;
    return true;
}

void keyboard_reset() {
    buffer = KeyBuffer{};
}

int keyboard_pending() {
    int codes = 0;
    for (int i = 0; i < buffer.count; ++i) {
        const Keystroke& key = buffer.keys[(buffer.head + i) % key_buffer_size];
        codes += key.ascii == 0 ? 2 : 1;
    }
    return buffer.scan_pending ? codes - 1 : codes;
}

}  // namespace machine
