// The real pointer told to the machine, and moved where the program puts the emulated one.
#include "host/sdl/pointer_reports.h"

#include <SDL.h>

#include "machine/input_delivery.h"
#include "machine/mouse_driver.h"

namespace host {

void PointerReports::start() {
    warp_serial_ = machine::mouse_pointer().warp_serial;
    reported_ = false;
    buttons_ = 0;
}

void PointerReports::moved(GameWindow& window, int window_x, int window_y) {
    int x = 0;
    int y = 0;
    if (!window.presenter().screen_pixel(window_x, window_y, x, y)) {
        return;
    }
    if (reported_ && x == reported_x_ && y == reported_y_ && buttons_ == reported_buttons_) {
        return;
    }
    reported_ = true;
    reported_x_ = x;
    reported_y_ = y;
    reported_buttons_ = buttons_;
    machine::queue_pointer(x, y, buttons_);
}

void PointerReports::button(GameWindow& window, int window_x, int window_y, uint16_t bit,
                            bool down) {
    uint16_t buttons = down ? static_cast<uint16_t>(buttons_ | bit)
                            : static_cast<uint16_t>(buttons_ & ~bit);
    if (warp_pending()) {
        // The window's point is where the pointer was before the program moved it; the
        // player sees it where the program put it, and clicks there.
        buttons_ = buttons;
        reported_buttons_ = buttons;
        machine::queue_buttons(buttons);
        return;
    }
    // A move that came with the button goes first, so each event is one change.
    moved(window, window_x, window_y);
    buttons_ = buttons;
    moved(window, window_x, window_y);
}

bool PointerReports::warp_pending() const {
    return machine::mouse_pointer().warp_serial != warp_serial_;
}

void PointerReports::follow_warp(GameWindow& window) {
    machine::PointerView pointer = machine::mouse_pointer();
    if (pointer.warp_serial == warp_serial_) {
        return;
    }
    warp_serial_ = pointer.warp_serial;
    // Only a pointer that is over the window is ours to move.
    if (SDL_GetMouseFocus() != window.sdl()) {
        return;
    }
    int window_x = 0;
    int window_y = 0;
    if (window.presenter().window_point(pointer.x, pointer.y, window_x, window_y)) {
        SDL_WarpMouseInWindow(window.sdl(), window_x, window_y);
        // The motion the warp makes lands on this pixel: nothing new for the driver.
        reported_ = true;
        reported_x_ = pointer.x;
        reported_y_ = pointer.y;
        reported_buttons_ = buttons_;
    }
}

}  // namespace host
