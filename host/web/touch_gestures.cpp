// Touch on the game's screen as mouse clicks and slides.
#include "host/web/touch_gestures.h"

#include <cstdlib>

#include "machine/mouse_driver.h"

namespace host {

// The first finger down starts a gesture and moves the pointer there with no button held; a second
// finger while still undecided turns the gesture into a two-finger tap.
void TouchGestures::finger_down(double now_ms, int finger, int x, int y,
                                std::vector<PointerChange>& out) {
    ++fingers_;
    if (fingers_ == 1) {
        state_ = State::undecided;
        first_finger_ = finger;
        start_ms_ = now_ms;
        x_ = x;
        y_ = y;
        two_fingers_ = false;
        // The pointer goes where the finger is, so the player sees what a tap will hit.
        out.push_back({x, y, 0});
    } else if (state_ == State::undecided) {
        two_fingers_ = true;
    }
}

bool TouchGestures::strayed(int x, int y) const {
    return std::abs(x - x_) > slop_pixels || std::abs(y - y_) > slop_pixels;
}

void TouchGestures::finger_moved(double, int finger, int x, int y,
                                 std::vector<PointerChange>& out) {
    // Only the first finger, while alone, drives the gesture; once a second finger has touched,
    // moves are ignored until all fingers lift.
    if (fingers_ != 1 || finger != first_finger_ || two_fingers_) {
        return;
    }
    switch (state_) {
        case State::undecided:
        case State::long_pressed:
            // After a long press has opened a menu, the same finger may slide on to a line.
            if (!strayed(x, y)) {
                return;
            }
            state_ = State::sliding;
            break;
        case State::sliding:
            break;
        case State::idle:
            return;
    }
    // While sliding, the stored spot follows the finger, so the release lands where it lifts.
    x_ = x;
    y_ = y;
    out.push_back({x, y, machine::left_button});
}

void TouchGestures::finger_up(double now_ms, int, std::vector<PointerChange>& out) {
    if (fingers_ == 0) {
        return;
    }
    // The gesture ends only when the last finger lifts; an extra lift with no fingers counted is
    // ignored by the check above.
    --fingers_;
    if (fingers_ > 0) {
        return;
    }
    State was = state_;
    state_ = State::idle;
    // A long press gives nothing here, since tick already clicked.
    if (was == State::sliding) {
        out.push_back({x_, y_, 0});
    } else if (was == State::undecided) {
        if (two_fingers_) {
            click(machine::middle_button, out);
        } else if (now_ms - start_ms_ >= long_press_ms) {
            click(machine::right_button, out);
        } else {
            click(machine::left_button, out);
        }
    }
}

void TouchGestures::cancelled(std::vector<PointerChange>& out) {
    if (state_ == State::sliding) {
        out.push_back({x_, y_, 0});
    }
    fingers_ = 0;
    state_ = State::idle;
}

void TouchGestures::tick(double now_ms, std::vector<PointerChange>& out) {
    if (state_ == State::undecided && fingers_ == 1 && !two_fingers_ &&
        now_ms - start_ms_ >= long_press_ms) {
        // Leaving the undecided state makes the long press click only once.
        state_ = State::long_pressed;
        click(machine::right_button, out);
    }
}

void TouchGestures::click(uint16_t button, std::vector<PointerChange>& out) const {
    out.push_back({x_, y_, button});
    out.push_back({x_, y_, 0});
}

}  // namespace host
