// What a game pad gives the game, the same on the desktop and in the browser: the d-pad and the
// left stick are the arrow keys (the diagonals are Home, PgUp, End and PgDn, as on the keypad),
// A is Space (pick), B and Start are Esc (the menu), Y is V (VIEW). While the program shows the
// mouse pointer, the pad is the mouse instead: the d-pad and stick move the pointer, A is the
// left button, B and Start the right one, Y the middle one; so a game in mouse mode is played
// with the pad as well. Plain code: pad snapshots and times come in, keys and pointer go out.
#pragma once

#include <vector>

#include "machine/input_delivery.h"
#include "machine/key_buffer.h"
#include "machine/mouse_driver.h"

namespace host {

// Every connected pad at one moment, merged; the stick runs from -1 to 1, down positive.
struct PadState {
    bool up = false;
    bool down = false;
    bool left = false;
    bool right = false;
    double stick_x = 0;
    double stick_y = 0;
    bool a = false;
    bool b = false;
    bool y = false;
    bool start = false;
};

class PadControls {
public:
    // A direction held repeats as a held key does.
    static constexpr double repeat_delay_ms = 350;
    static constexpr double repeat_interval_ms = 110;
    // The stick counts as pushed beyond this share of its travel.
    static constexpr double stick_dead_zone = 0.5;
    // The pointer starts slowly, for a menu line or a tile's edge, and speeds up while pushed.
    static constexpr double slowest_pixels_per_s = 80;
    static constexpr double fastest_pixels_per_s = 420;
    static constexpr double speed_up_ms = 700;

    // `pointer` is the pointer as the mouse driver shows it now. Keys go to `keys` in order;
    // pointer reports (screen pixels, buttons held) to `pointer_out`.
    void update(double now_ms, const PadState& pad, const machine::PointerView& pointer,
                std::vector<machine::DosKey>& keys,
                std::vector<machine::PointerEvent>& pointer_out);

private:
    enum class Channel { none, keys, pointer };
    struct Button {
        bool held = false;
        Channel channel = Channel::none;
    };

    void move_pointer(double now_ms, const PadState& pad, int dx, int dy,
                      std::vector<machine::PointerEvent>& pointer_out);
    uint16_t pointer_buttons() const;

    bool started_ = false;
    double last_ms_ = 0;
    // The direction held and what it drives until it is let go.
    int dx_ = 0;
    int dy_ = 0;
    Channel direction_channel_ = Channel::none;
    double next_repeat_ms_ = 0;
    double pushed_since_ms_ = 0;
    // Where the pad has put the pointer, to the fraction of a pixel.
    double x_ = 0;
    double y_ = 0;
    bool placed_ = false;
    uint32_t warp_serial_ = 0;
    Button a_, b_, y_button_, start_;
};

}  // namespace host
