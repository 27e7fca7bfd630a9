// The game's mouse calls, the event record the handler fills, and the remembered window.
#include "machine/mouse.h"

#include "machine/clock.h"
#include "machine/input_delivery.h"
#include "machine/mouse_driver.h"

// Filled only by mouse_reset: `status` is the driver's answer and `button_count` the buttons it
// reports.
MouseStatus mouse_status;
// Replaced whole by mouse_handler; mouse_clear_condition zeroes only `condition`, so buttons and
// position keep the last event.
MouseEvent mouse_event;
// The window last given to mouse_set_window; a call with `reuse` set applies this again instead of
// its own arguments.
MouseWindow mouse_window;

namespace {

// Tells "no reset yet" apart from a reset that ran; mouse_state_reset puts it back to false.
bool reset_made = false;

}  // namespace

// False from mouse_state_reset until the next mouse_reset, and also after a reset the driver
// answered with 0, as it does when no mouse is attached.
bool mouse_present() {
    return reset_made && mouse_status.status != 0;
}

// Clears only the game's side; the driver's ranges, handler and show counter stay as they are.
void mouse_state_reset() {
    mouse_status = MouseStatus{};
    mouse_event = MouseEvent{};
    mouse_window = MouseWindow{};
    reset_made = false;
}

// The driver answers 0xFFFF with 3 buttons when attached, and 0 with 0 buttons when not.
void mouse_reset() {
    mouse_status.status = machine::mouse_driver_reset(&mouse_status.button_count);
    reset_made = true;
}

void mouse_show() {
    machine::mouse_driver_show();
}

void mouse_hide() {
    machine::mouse_driver_hide();
}

void mouse_set_position(int16_t x, int16_t y) {
    machine::mouse_driver_set_position(x, y);
}

void mouse_set_x_range(int16_t min, int16_t max) {
    machine::mouse_driver_set_x_range(min, max);
}

void mouse_set_y_range(int16_t min, int16_t max) {
    machine::mouse_driver_set_y_range(min, max);
}

void mouse_set_handler(uint16_t event_mask, void (*handler)(uint16_t, uint16_t, int16_t, int16_t)) {
    machine::mouse_driver_set_handler(event_mask, handler);
}

void mouse_handler(uint16_t condition, uint16_t buttons, int16_t x, int16_t y) {
    // Written whole, as the driver's interrupt did: the game never sees half an event.
    mouse_event = MouseEvent{condition, buttons, x, y};
}

// A driver reset puts the ranges back to the whole screen, so mouse_set_window(true, ...) restores
// the stored window and ignores its four coordinates.
void mouse_set_window(bool reuse, int16_t x_min, int16_t y_min, int16_t x_max, int16_t y_max) {
    if (!reuse) {
        mouse_window = MouseWindow{x_min, y_min, x_max, y_max};
    }
    mouse_set_x_range(mouse_window.x_min, mouse_window.x_max);
    mouse_set_y_range(mouse_window.y_min, mouse_window.y_max);
}

// The poll is charged first so the clock has moved; input due at that new time is handed over
// before `condition` is read, so an event delivered by this call is already seen.
uint16_t mouse_condition() {
    machine::clock_charge_poll();
    machine::deliver_before_mouse_test(machine::clock_now_us());
    return mouse_event.condition;
}

// Earlier input reaches the handler before the clear, so it is wiped here instead of arriving
// afterwards and counting as new.
void mouse_clear_condition() {
    machine::deliver_before_forgetting(machine::clock_now_us());
    mouse_event.condition = 0;
}
