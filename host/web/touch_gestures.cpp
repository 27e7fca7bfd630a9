// Touch on the game's screen as mouse clicks.
#include "host/web/touch_gestures.h"

#include <cstdlib>

#include "machine/mouse_driver.h"

namespace host {

void TouchGestures::finger_down(double now_ms, int finger, int x, int y,
                                std::vector<PointerChange>& out) {
    ++fingers_;
    if (fingers_ == 1) {
        active_ = true;
        first_finger_ = finger;
        start_ms_ = now_ms;
        x_ = x;
        y_ = y;
        two_fingers_ = false;
        // The pointer goes where the finger is, so the player sees what a tap will hit.
        out.push_back({x, y, 0});
    } else if (active_) {
        two_fingers_ = true;
    }
}

void TouchGestures::finger_moved(double, int finger, int x, int y,
                                 std::vector<PointerChange>& out) {
    if (fingers_ != 1 || finger != first_finger_) {
        return;
    }
    if (active_ && std::abs(x - x_) <= slop_pixels && std::abs(y - y_) <= slop_pixels) {
        return;
    }
    active_ = false;
    out.push_back({x, y, 0});
}

void TouchGestures::finger_up(double now_ms, int, std::vector<PointerChange>& out) {
    if (fingers_ == 0) {
        return;
    }
    --fingers_;
    if (fingers_ > 0 || !active_) {
        return;
    }
    active_ = false;
    if (two_fingers_) {
        click(machine::middle_button, out);
    } else if (now_ms - start_ms_ >= long_press_ms) {
        click(machine::right_button, out);
    } else {
        click(machine::left_button, out);
    }
}

void TouchGestures::cancelled() {
    fingers_ = 0;
    active_ = false;
}

void TouchGestures::tick(double now_ms, std::vector<PointerChange>& out) {
    if (active_ && fingers_ == 1 && !two_fingers_ && now_ms - start_ms_ >= long_press_ms) {
        active_ = false;
        click(machine::right_button, out);
    }
}

void TouchGestures::click(uint16_t button, std::vector<PointerChange>& out) const {
    out.push_back({x_, y_, button});
    out.push_back({x_, y_, 0});
}

}  // namespace host
