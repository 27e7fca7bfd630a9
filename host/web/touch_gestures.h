// Touch on the game's screen as mouse clicks: a tap is a left click where it lands, a long press
// a right click, a two-finger tap a middle click. Plain code: times and screen pixels come in,
// pointer changes go out.
#pragma once

#include <cstdint>
#include <vector>

namespace host {

// The pointer at screen pixel (x, y) with `buttons` held (mouse driver button bits).
struct PointerChange {
    int x;
    int y;
    uint16_t buttons;
    bool operator==(const PointerChange&) const = default;
};

class TouchGestures {
public:
    static constexpr double long_press_ms = 500;
    // A finger that strays further than this (screen pixels) drags the pointer: no click.
    static constexpr int slop_pixels = 6;

    // `now_ms` never goes back; `finger` is the browser's touch identifier.
    void finger_down(double now_ms, int finger, int x, int y, std::vector<PointerChange>& out);
    void finger_moved(double now_ms, int finger, int x, int y, std::vector<PointerChange>& out);
    void finger_up(double now_ms, int finger, std::vector<PointerChange>& out);
    // The browser took the touch away (a system gesture): no click comes of it.
    void cancelled();
    // A long press clicks once it has lasted long enough, while the finger is still down.
    void tick(double now_ms, std::vector<PointerChange>& out);

private:
    void click(uint16_t button, std::vector<PointerChange>& out) const;

    int fingers_ = 0;
    bool active_ = false;  // a gesture has started and not yet been decided
    int first_finger_ = 0;
    double start_ms_ = 0;
    int x_ = 0;  // where the first finger came down
    int y_ = 0;
    bool two_fingers_ = false;
};

}  // namespace host
