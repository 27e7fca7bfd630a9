// The real pointer told to the machine, and moved where the program puts the emulated one.
#pragma once

#include <cstdint>

#include "host/sdl/window.h"

namespace host {

class PointerReports {
public:
    // A new window: the program's earlier moves do not move the real pointer, nothing is held.
    void start();
    // The real pointer is at window point (x, y), with `bit` pressed or released when not 0.
    void moved(GameWindow& window, int window_x, int window_y);
    void button(GameWindow& window, int window_x, int window_y, uint16_t bit, bool down);
    // Whether the program has moved its pointer since the real one last followed: until it
    // does, the window's motions still describe where the pointer was before.
    bool warp_pending() const;
    // Moves the real pointer where the program put the emulated one, if it is over the window.
    void follow_warp(GameWindow& window);

private:
    uint16_t buttons_ = 0;
    // What the mouse driver was last told, so that nothing is told twice.
    bool reported_ = false;
    int reported_x_ = 0;
    int reported_y_ = 0;
    uint16_t reported_buttons_ = 0;
    uint32_t warp_serial_ = 0;
};

}  // namespace host
