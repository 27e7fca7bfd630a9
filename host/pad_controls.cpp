// What a game pad gives the game: keys, or the mouse while the pointer is shown.
#include "host/pad_controls.h"

#include <algorithm>
#include <cmath>

namespace host {
namespace {

// The keypad's codes for the eight directions, indexed [dy + 1][dx + 1].
constexpr uint8_t direction_scan[3][3] = {{71, 72, 73}, {75, 0, 77}, {79, 80, 81}};
// sin 22.5°: the stick's eight directions are equal sectors of its circle.
constexpr double sector_edge = 0.3827;

void stick_direction(const PadState& pad, int& dx, int& dy) {
    double length = std::hypot(pad.stick_x, pad.stick_y);
    if (length < PadControls::stick_dead_zone) {
        return;
    }
    double x = pad.stick_x / length;
    double y = pad.stick_y / length;
    dx = x > sector_edge ? 1 : (x < -sector_edge ? -1 : 0);
    dy = y > sector_edge ? 1 : (y < -sector_edge ? -1 : 0);
}

}  // namespace

void PadControls::update(double now_ms, const PadState& pad, const machine::PointerView& pointer,
                         std::vector<machine::DosKey>& keys,
                         std::vector<machine::PointerEvent>& pointer_out) {
    // The first call takes its own time as the last one, so no pointer move can span time from
    // before the pad was seen.
    if (!started_) {
        started_ = true;
        last_ms_ = now_ms;
    }
    // The d-pad wins over the stick, and opposite buttons held together cancel to 0.
    int dx = (pad.right ? 1 : 0) - (pad.left ? 1 : 0);
    int dy = (pad.down ? 1 : 0) - (pad.up ? 1 : 0);
    if (dx == 0 && dy == 0) {
        stick_direction(pad, dx, dy);
    }
    // What a press drives is decided when it starts, so that a button or direction held while
    // the program hides or shows its pointer ends where it began.
    Channel now_channel = pointer.visible ? Channel::pointer : Channel::keys;
    // A warp by the program or a hidden pointer drops the pad's fractional position. The next move
    // then starts from where the driver shows the pointer.
    if (pointer.warp_serial != warp_serial_ || !pointer.visible) {
        placed_ = false;
        warp_serial_ = pointer.warp_serial;
    }

    bool held = dx != 0 || dy != 0;
    // Any change of direction, diagonal to straight included, sends the new key at once and
    // restarts the delay. The channel is chosen only when a direction starts from none held.
    if (dx != dx_ || dy != dy_) {
        bool was_held = dx_ != 0 || dy_ != 0;
        dx_ = dx;
        dy_ = dy;
        if (!held) {
            direction_channel_ = Channel::none;
        } else {
            if (!was_held) {
                direction_channel_ = now_channel;
                pushed_since_ms_ = now_ms;
            }
            if (direction_channel_ == Channel::keys) {
                // For example, up-left is dx -1, dy -1, which is [0][0], code 71.
                keys.push_back(machine::DosKey{0, direction_scan[dy + 1][dx + 1]});
                next_repeat_ms_ = now_ms + repeat_delay_ms;
            }
        }
    } else if (held && direction_channel_ == Channel::keys && now_ms >= next_repeat_ms_) {
        keys.push_back(machine::DosKey{0, direction_scan[dy + 1][dx + 1]});
        next_repeat_ms_ = now_ms + repeat_interval_ms;
    }

    // Compared after the presses, this catches a button pressed in the pointer channel, which the
    // lambda alone does not mark.
    uint16_t buttons_before = pointer_buttons();
    bool pointer_changed = false;
    // A press takes the channel of this moment and sends its key only in the keys channel. A
    // release clears the channel and marks a pointer change if it had driven the pointer.
    auto press = [&](Button& button, bool held, machine::DosKey key) {
        if (held == button.held) {
            return;
        }
        button.held = held;
        if (held) {
            button.channel = now_channel;
            if (now_channel == Channel::keys) {
                keys.push_back(key);
            }
        } else {
            pointer_changed |= button.channel == Channel::pointer;
            button.channel = Channel::none;
        }
    };
    press(a_, pad.a, machine::DosKey{' ', 0});
    press(b_, pad.b, machine::DosKey{27, 0});
    // B and Start give the same Esc key and the same right button; pointer_buttons ORs the two.
    press(start_, pad.start, machine::DosKey{27, 0});
    press(y_button_, pad.y, machine::DosKey{'v', 0});
    pointer_changed |= pointer_buttons() != buttons_before;

    // The pointer's start is taken from the driver only once per placement, so later moves keep
    // their fraction of a pixel.
    if (direction_channel_ == Channel::pointer || pointer_changed) {
        if (!placed_) {
            placed_ = true;
            x_ = pointer.x;
            y_ = pointer.y;
        }
        move_pointer(now_ms, pad, dx, dy, pointer_out);
        if (pointer_changed) {
            // A button change is reported even when the pointer did not move, after any move
            // report.
            pointer_out.push_back({static_cast<int>(x_), static_cast<int>(y_), pointer_buttons()});
        }
    }
    // Updated on every call, so a move covers only the time since the previous update.
    last_ms_ = now_ms;
}

void PadControls::move_pointer(double now_ms, const PadState& pad, int dx, int dy,
                               std::vector<machine::PointerEvent>& pointer_out) {
    // A button change alone reaches here too; with the direction on keys or none, the pointer
    // stays put.
    if (direction_channel_ != Channel::pointer) {
        return;
    }
    // The d-pad pushes all the way; the stick as far as it is pushed.
    double push_x = dx;
    double push_y = dy;
    // Any d-pad button held means a full push; otherwise the analog stick value is used, clamped
    // to -1..1.
    if (!(pad.up || pad.down || pad.left || pad.right)) {
        push_x = std::clamp(pad.stick_x, -1.0, 1.0);
        push_y = std::clamp(pad.stick_y, -1.0, 1.0);
    }
    // For example, 350 ms into a push gives ramp 0.5 and speed 80 + 340 × 0.5 = 250 px/s. A 20 ms
    // frame at full push then moves 5 px.
    double ramp = std::min(1.0, (now_ms - pushed_since_ms_) / speed_up_ms);
    double speed = slowest_pixels_per_s + (fastest_pixels_per_s - slowest_pixels_per_s) * ramp;
    double seconds = std::max(0.0, now_ms - last_ms_) / 1000.0;
    int old_x = static_cast<int>(x_);
    int old_y = static_cast<int>(y_);
    x_ += push_x * speed * seconds;
    y_ += push_y * speed * seconds;
    // Held to the range the program allows, so that turning back answers at once.
    machine::PointerView held = machine::mouse_pointer_at(static_cast<int>(std::floor(x_)),
                                                          static_cast<int>(std::floor(y_)));
    // When the driver clamps an axis, the fractional position is set to the edge, so an overshoot
    // never has to be worked off.
    if (held.x != static_cast<int>(std::floor(x_))) {
        x_ = held.x;
    }
    if (held.y != static_cast<int>(std::floor(y_))) {
        y_ = held.y;
    }
    // Reports go out only when a whole pixel changes, so slow pushes may take several updates per
    // report.
    if (static_cast<int>(x_) != old_x || static_cast<int>(y_) != old_y) {
        pointer_out.push_back({static_cast<int>(x_), static_cast<int>(y_), pointer_buttons()});
    }
}

// Only buttons pressed while the pointer drove the channel count; those pressed as keys give no
// pointer buttons.
uint16_t PadControls::pointer_buttons() const {
    uint16_t buttons = 0;
    if (a_.held && a_.channel == Channel::pointer) {
        buttons |= machine::left_button;
    }
    if ((b_.held && b_.channel == Channel::pointer) ||
        (start_.held && start_.channel == Channel::pointer)) {
        buttons |= machine::right_button;
    }
    if (y_button_.held && y_button_.channel == Channel::pointer) {
        buttons |= machine::middle_button;
    }
    return buttons;
}

}  // namespace host
