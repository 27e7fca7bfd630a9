// The virtual clock: drawing and polling cost virtual time; frame boundaries give the backend
// its turn to show the screen, pump input and hold virtual time to the wall.
#include "machine/clock.h"

#include "machine/backend.h"
#include "machine/input_delivery.h"

namespace machine {
namespace {

// Calibrated so that swapping one 4 x 4 tile on a 640 x 350 screen (four rectangle copies of
// 159 x 83 pixels) takes about 15 ms, which makes the scramble something to watch.
constexpr double pixel_cost_us = 0.284;
constexpr double call_cost_us = 1.0;
// A keyboard or mouse test: about what a BIOS call took, so a waiting loop idles cheaply.
constexpr double poll_cost_us = 50.0;

struct Clock {
    double now_us = 0;
    int64_t next_frame_us = frame_us;
    double speed = 1.0;
};
Clock clock;

void reach_frame_boundaries() {
    if (clock.now_us < clock.next_frame_us) {
        return;
    }
    int64_t now = static_cast<int64_t>(clock.now_us);
    // A long operation crosses several boundaries at once; the screen is shown as it is now.
    clock.next_frame_us = (now / frame_us + 1) * frame_us;
    deliver_overdue(now);
    backend().frame(now);
    deliver_overdue(now);
}

}  // namespace

void clock_reset(double speed) {
    clock = Clock{};
    clock.speed = speed > 0 ? speed : 1.0;
}

int64_t clock_now_us() {
    return static_cast<int64_t>(clock.now_us);
}

void clock_charge_pixels(int64_t pixels) {
    clock.now_us += (call_cost_us + pixel_cost_us * static_cast<double>(pixels)) / clock.speed;
    reach_frame_boundaries();
}

void clock_charge_poll() {
    clock.now_us += poll_cost_us / clock.speed;
    int64_t now = static_cast<int64_t>(clock.now_us);
    deliver_overdue(now);
    backend().input_polled(now);
    deliver_overdue(now);
    reach_frame_boundaries();
}

void clock_wait_us(int64_t us) {
    double end = clock.now_us + static_cast<double>(us);
    while (clock.next_frame_us <= end) {
        clock.now_us = static_cast<double>(clock.next_frame_us);
        reach_frame_boundaries();
    }
    clock.now_us = end;
    deliver_overdue(static_cast<int64_t>(end));
}

}  // namespace machine
