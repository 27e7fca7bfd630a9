// The PC speaker and the delay, in virtual time.
#include "machine/speaker.h"

#include "machine/backend.h"
#include "machine/clock.h"

void sound(uint16_t frequency) {
    machine::backend().speaker(machine::clock_now_us(), frequency);
}

void nosound() {
    machine::backend().speaker(machine::clock_now_us(), 0);
}

void delay(uint16_t milliseconds) {
    machine::clock_wait_us(int64_t{milliseconds} * 1000);
}
