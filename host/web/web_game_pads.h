// Game pads in the browser, through the Gamepad API: read at every frame while one is
// connected, and given to the game as keys or as the mouse (host/pad_controls.h).
#pragma once

#include "host/pad_controls.h"

namespace host {

class WebGamePads {
public:
    WebGamePads();
    WebGamePads(const WebGamePads&) = delete;
    WebGamePads& operator=(const WebGamePads&) = delete;

    // Reads the pads and hands what they give to the keyboard and the pointer queue.
    void poll(double now_ms);

private:
    PadControls controls_;
    std::vector<machine::DosKey> keys_;
    std::vector<machine::PointerEvent> pointer_;
};

}  // namespace host
