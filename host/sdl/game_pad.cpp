// Game pads on the desktop, through SDL's game controller API.
#include "host/sdl/game_pad.h"

#include <algorithm>
#include <cmath>

namespace host {
namespace {

// SDL's axes run from -32768 to 32767, so -32768 / 32767 is about -1.00003; the clamp brings it to
// -1 and keeps every value within [-1, 1].
double axis(SDL_GameController* pad, SDL_GameControllerAxis which) {
    return std::clamp(SDL_GameControllerGetAxis(pad, which) / 32767.0, -1.0, 1.0);
}

bool held(SDL_GameController* pad, SDL_GameControllerButton which) {
    return SDL_GameControllerGetButton(pad, which) != 0;
}

}  // namespace

GamePads::GamePads() {
    // When this fails, handle ignores every event, no pad is ever opened, and poll returns at
    // once.
    started_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

GamePads::~GamePads() {
    for (SDL_GameController* pad : open_) {
        SDL_GameControllerClose(pad);
    }
    // The subsystem is quit only if it was started, so each successful start is matched by one
    // quit.
    if (started_) {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
}

void GamePads::handle(const SDL_Event& event) {
    if (!started_) {
        return;
    }
    if (event.type == SDL_CONTROLLERDEVICEADDED) {
        // `which` is a device index here; the same pad may be reported twice at start.
        SDL_GameController* pad = SDL_GameControllerOpen(event.cdevice.which);
        if (pad == nullptr) {
            return;
        }
        // The same pointer already in the list means the pad is open; the list holds each pad
        // once.
        if (std::find(open_.begin(), open_.end(), pad) != open_.end()) {
            SDL_GameControllerClose(pad);  // opened twice: give back the second reference
        } else {
            open_.push_back(pad);
        }
    } else if (event.type == SDL_CONTROLLERDEVICEREMOVED) {
        // `which` is an instance id here.
        SDL_GameController* pad = SDL_GameControllerFromInstanceID(event.cdevice.which);
        auto found = std::find(open_.begin(), open_.end(), pad);
        // A removal is ignored unless it is for a pad this list opened, such as one whose open
        // failed.
        if (pad != nullptr && found != open_.end()) {
            SDL_GameControllerClose(pad);
            open_.erase(found);
        }
    }
}

void GamePads::poll(double now_ms) {
    // With no pad open, nothing is queued and the pad controls are not updated.
    if (open_.empty()) {
        return;
    }
    PadState merged;
    for (SDL_GameController* pad : open_) {
        // Buttons are merged with OR, so a button counts as held when any open pad holds it.
        merged.up |= held(pad, SDL_CONTROLLER_BUTTON_DPAD_UP);
        merged.down |= held(pad, SDL_CONTROLLER_BUTTON_DPAD_DOWN);
        merged.left |= held(pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT);
        merged.right |= held(pad, SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
        merged.a |= held(pad, SDL_CONTROLLER_BUTTON_A);
        merged.b |= held(pad, SDL_CONTROLLER_BUTTON_B);
        merged.y |= held(pad, SDL_CONTROLLER_BUTTON_Y);
        merged.start |= held(pad, SDL_CONTROLLER_BUTTON_START);
        // The stick pushed furthest wins.
        double x = axis(pad, SDL_CONTROLLER_AXIS_LEFTX);
        double y = axis(pad, SDL_CONTROLLER_AXIS_LEFTY);
        // For example, with one stick at (0.3, 0.4), length 0.5, and another at (0.6, 0), length
        // 0.6, the second stick's position is used.
        if (std::hypot(x, y) > std::hypot(merged.stick_x, merged.stick_y)) {
            merged.stick_x = x;
            merged.stick_y = y;
        }
    }
    // Both lists are emptied first, so only what this poll's update adds to them is queued.
    keys_.clear();
    pointer_.clear();
    controls_.update(now_ms, merged, machine::mouse_pointer(), keys_, pointer_);
    for (const machine::DosKey& key : keys_) {
        machine::queue_key(key.ascii, key.scan);
    }
    for (const machine::PointerEvent& event : pointer_) {
        machine::queue_pointer(event.x, event.y, event.buttons);
    }
}

}  // namespace host
