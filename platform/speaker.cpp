// The PC speaker and the delay, in virtual time.
#include "platform/speaker.h"

#include "platform/backend.h"
#include "platform/clock.h"

void sound(uint16_t frequency) {
    platform::backend().speaker(platform::clock_now_us(), frequency);
}

void nosound() {
    platform::backend().speaker(platform::clock_now_us(), 0);
}

void delay(uint16_t milliseconds) {
    platform::clock_wait_us(int64_t{milliseconds} * 1000);
}
