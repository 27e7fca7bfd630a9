// The window system's events, taken at a frame boundary and given to the machine: keys to the
// keyboard, the pointer to the input queue, the window's own keys and drops to the window, game
// pads plugged in or taken away to the pads.
#pragma once

#include "host/sdl/drops.h"
#include "host/sdl/game_pad.h"
#include "host/sdl/pointer_reports.h"
#include "host/sdl/window.h"

namespace host {

// Takes every waiting event. Throws machine::ProgramExit when the player closes the window.
void pump_events(GameWindow& window, PointerReports& pointer, GamePads& pads,
                 const FileDropped& dropped);

}  // namespace host
