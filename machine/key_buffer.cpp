// The keyboard's buffer: 15 keystrokes; an extended key is one keystroke read as two codes.
#include "machine/key_buffer.h"

#include <array>

namespace machine {
namespace {

struct KeyBuffer {
    std::array<DosKey, key_buffer_size> keys{};
    int head = 0;
    int count = 0;
    bool scan_pending = false;  // the 0 of an extended key was read; its scan code is next
};
KeyBuffer buffer;

}  // namespace

bool keyboard_push(uint8_t ascii, uint8_t scan) {
    if (buffer.count == key_buffer_size) {
        return false;
    }
    buffer.keys[(buffer.head + buffer.count) % key_buffer_size] = DosKey{ascii, scan};
    ++buffer.count;
    return true;
}

void keyboard_reset() {
    buffer = KeyBuffer{};
}

int keyboard_pending() {
    int codes = 0;
    for (int i = 0; i < buffer.count; ++i) {
        const DosKey& key = buffer.keys[(buffer.head + i) % key_buffer_size];
        codes += key.ascii == 0 ? 2 : 1;
    }
    return buffer.scan_pending ? codes - 1 : codes;
}

bool keyboard_next_code(int16_t& code) {
    if (buffer.count == 0) {
        return false;
    }
    DosKey& key = buffer.keys[buffer.head];
    if (key.ascii == 0 && !buffer.scan_pending) {
        buffer.scan_pending = true;
        code = 0;
        return true;
    }
    buffer.scan_pending = false;
    buffer.head = (buffer.head + 1) % key_buffer_size;
    --buffer.count;
    code = key.ascii != 0 ? key.ascii : key.scan;
    return true;
}

}  // namespace machine
