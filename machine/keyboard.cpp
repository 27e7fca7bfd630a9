// The keyboard calls over the key buffer; each test costs a poll and takes the input due.
#include "machine/keyboard.h"

#include "machine/clock.h"
#include "machine/input_delivery.h"
#include "machine/key_buffer.h"

namespace {

void test_keyboard() {
    machine::clock_charge_poll();
    machine::deliver_before_key_test(machine::clock_now_us());
}

}  // namespace

bool kbhit() {
    test_keyboard();
    return machine::keyboard_pending() > 0;
}

int16_t getch() {
    int16_t code = 0;
    while (!machine::keyboard_next_code(code)) {
        test_keyboard();
    }
    return code;
}
