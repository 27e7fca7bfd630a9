// The PC speaker and the millisecond delay.
#pragma once

#include <cstdint>

void sound(uint16_t frequency);
void nosound();
void delay(uint16_t milliseconds);
