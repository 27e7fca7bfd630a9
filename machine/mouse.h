// The game's mouse calls over the mouse driver, the event record its handler fills, and the
// remembered pointer window.
#pragma once

#include <cstdint>

#include "machine/mouse_events.h"

struct MouseStatus {
    uint16_t status;  // non-zero when a driver answered the reset
    uint16_t button_count;
};

// Written whole by the handler; the game clears `condition` before a wait and polls it.
struct MouseEvent {
    uint16_t condition;
    uint16_t buttons;
    int16_t x;
    int16_t y;
};

struct MouseWindow {
    int16_t x_min;
    int16_t y_min;
    int16_t x_max;
    int16_t y_max;
};

constexpr uint16_t play_event_mask = 0x00FE;  // button presses and releases
constexpr uint16_t menu_event_mask = 0x00FF;  // movement too

extern MouseStatus mouse_status;
extern MouseEvent mouse_event;
extern MouseWindow mouse_window;

// True when the last mouse_reset found a driver; false before any reset.
bool mouse_present();
// Start-of-run state: no reset made, record and window cleared.
void mouse_state_reset();

void mouse_reset();
void mouse_show();
void mouse_hide();
void mouse_set_position(int16_t x, int16_t y);
void mouse_set_x_range(int16_t min, int16_t max);
void mouse_set_y_range(int16_t min, int16_t max);
void mouse_set_handler(uint16_t event_mask, void (*handler)(uint16_t, uint16_t, int16_t, int16_t));
void mouse_handler(uint16_t condition, uint16_t buttons, int16_t x, int16_t y);
void mouse_set_window(bool reuse, int16_t x_min, int16_t y_min, int16_t x_max, int16_t y_max);

// Reads `condition` inside a wait: costs a poll, so the backend gets its turn.
uint16_t mouse_condition();
// Clears `condition` so that only events from now on count: what happened before reaches the
// driver first and is forgotten with it.
void mouse_clear_condition();
