// Game pads on the desktop, through SDL's game controller API: pads are opened as they are
// plugged in and closed as they go, read at every frame, and given to the game as keys or as
// the mouse (host/pad_controls.h).
#pragma once

#include <SDL.h>

#include <vector>

#include "host/pad_controls.h"

namespace host {

class GamePads {
public:
    // Starts SDL's game controller support; SDL then reports the pads already there as plugged.
    GamePads();
    ~GamePads();
    GamePads(const GamePads&) = delete;
    GamePads& operator=(const GamePads&) = delete;

    // A pad plugged in or taken away; other events are left alone.
    void handle(const SDL_Event& event);
    // Reads every open pad and hands what they give to the keyboard and the pointer queue.
    void poll(double now_ms);
    int open_count() const { return static_cast<int>(open_.size()); }

private:
    bool started_ = false;
    std::vector<SDL_GameController*> open_;
    PadControls controls_;
    std::vector<machine::DosKey> keys_;
    std::vector<machine::PointerEvent> pointer_;
};

}  // namespace host
