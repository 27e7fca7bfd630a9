// The virtual clock: work is charged in virtual time, and the backend is given a turn at every
// frame boundary, where it shows the screen, pumps input and holds virtual time to the wall.
#pragma once

#include <cstdint>

namespace machine {

constexpr int frames_per_second = 70;
constexpr int64_t frame_us = 1'000'000 / frames_per_second;

// Starts virtual time at 0; `speed` divides every drawing and polling cost (2 = twice as fast).
void clock_reset(double speed = 1.0);
int64_t clock_now_us();

// Charges a graphics operation that touched `pixels` pixels.
void clock_charge_pixels(int64_t pixels);
// Charges one test of the keyboard or the mouse record; lets the backend feed waiting input.
void clock_charge_poll();
// Lets `us` microseconds of virtual time pass (delays), frame by frame.
void clock_wait_us(int64_t us);

}  // namespace machine
