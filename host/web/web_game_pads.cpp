// Game pads in the browser, read through the Gamepad API.
#include "host/web/web_game_pads.h"

#include <emscripten/html5.h>

#include <cmath>

namespace host {
namespace {

// The browser's standard layout: the face buttons bottom, right, left, top; then shoulders,
// triggers, back, start, the sticks' buttons and the d-pad.
constexpr int button_a = 0;
constexpr int button_b = 1;
constexpr int button_y = 3;
constexpr int button_start = 9;
constexpr int dpad_up = 12;
constexpr int dpad_down = 13;
constexpr int dpad_left = 14;
constexpr int dpad_right = 15;

// Pads connected, counted from the browser's events; none are read while there are none, so a
// page without a pad never asks for them.
int connected = 0;

EM_BOOL on_connection(int type, const EmscriptenGamepadEvent*, void*) {
    connected += type == EMSCRIPTEN_EVENT_GAMEPADCONNECTED ? 1 : -1;
    if (connected < 0) {
        connected = 0;
    }
    return EM_FALSE;
}

bool pressed(const EmscriptenGamepadEvent& pad, int button) {
    return button < pad.numButtons && (pad.digitalButton[button] || pad.analogButton[button] > 0.5);
}

void add(PadState& merged, const EmscriptenGamepadEvent& pad) {
    merged.up |= pressed(pad, dpad_up);
    merged.down |= pressed(pad, dpad_down);
    merged.left |= pressed(pad, dpad_left);
    merged.right |= pressed(pad, dpad_right);
    merged.a |= pressed(pad, button_a);
    merged.b |= pressed(pad, button_b);
    merged.y |= pressed(pad, button_y);
    merged.start |= pressed(pad, button_start);
    // The stick pushed furthest wins.
    if (pad.numAxes >= 2 &&
        std::hypot(pad.axis[0], pad.axis[1]) > std::hypot(merged.stick_x, merged.stick_y)) {
        merged.stick_x = pad.axis[0];
        merged.stick_y = pad.axis[1];
    }
}

}  // namespace

WebGamePads::WebGamePads() {
    connected = 0;
    emscripten_set_gamepadconnected_callback(nullptr, true, on_connection);
    emscripten_set_gamepaddisconnected_callback(nullptr, true, on_connection);
}

void WebGamePads::poll(double now_ms) {
    if (connected == 0 || emscripten_sample_gamepad_data() != EMSCRIPTEN_RESULT_SUCCESS) {
        return;
    }
    PadState merged;
    int count = emscripten_get_num_gamepads();
    for (int i = 0; i < count; ++i) {
        EmscriptenGamepadEvent pad;
        if (emscripten_get_gamepad_status(i, &pad) == EMSCRIPTEN_RESULT_SUCCESS && pad.connected) {
            add(merged, pad);
        }
    }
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
