// Touch on the game's screen as mouse clicks: a tap is a left click where it lands, a long press
// a right click, a two-finger tap a middle click, and a finger that slides holds the left button
// down until it lifts. Plain code: times and screen pixels come in, pointer changes go out.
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
    // A finger that strays further than this (screen pixels) slides: the left button goes down
    // there and comes up where the finger lifts, so a menu line is picked where it lifts.
    static constexpr int slop_pixels = 6;

    // `now_ms` never goes back; `finger` is the browser's touch identifier.
    void finger_down(double now_ms, int finger, int x, int y, std::vector<PointerChange>& out);
    void finger_moved(double now_ms, int finger, int x, int y, std::vector<PointerChange>& out);
    void finger_up(double now_ms, int finger, std::vector<PointerChange>& out);
    // The browser took the touch away (a system gesture): no click comes of it, but a slide
    // lets its button go where the finger last was, as a lift would.
    void cancelled(std::vector<PointerChange>& out);
    // A long press clicks once it has lasted long enough, while the finger is still down.
    void tick(double now_ms, std::vector<PointerChange>& out);

private:
    enum class State {
        idle,
        undecided,     // down, neither a tap nor a slide yet
        long_pressed,  // the right click was given; the finger rests where it was
        sliding,       // the left button is held and follows the finger
    };

    void click(uint16_t button, std::vector<PointerChange>& out) const;
    bool strayed(int x, int y) const;

    State state_ = State::idle;
    int fingers_ = 0;
    int first_finger_ = 0;
    double start_ms_ = 0;
    int x_ = 0;  // where the first finger came down, then where it last was while sliding
    int y_ = 0;
    bool two_fingers_ = false;
};

}  // namespace host
