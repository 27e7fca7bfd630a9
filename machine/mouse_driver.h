// The emulated mouse driver behind the mouse calls: pointer, ranges, show counter and the
// event handler, fed through the pointer queue with the real pointer and buttons.
#pragma once

#include <cstdint>

#include "machine/mouse_events.h"

namespace machine {

using MouseHandler = void (*)(uint16_t condition, uint16_t buttons, int16_t x, int16_t y);

// Button state bits.
constexpr uint16_t left_button = 0x01;
constexpr uint16_t right_button = 0x02;
constexpr uint16_t middle_button = 0x04;

// The BIOS current-video-mode byte, which the driver's reset looks at.
extern uint8_t bios_video_mode;

// Whether a mouse is attached at all; set by the backend before a run.
void mouse_driver_attach(bool present);
// Back to the state of a machine just started (no handler, pointer hidden).
void mouse_driver_power_on();

// The driver's services, in mouse coordinates.
uint16_t mouse_driver_reset(uint16_t* button_count);
void mouse_driver_show();
void mouse_driver_hide();
void mouse_driver_set_position(int16_t x, int16_t y);
void mouse_driver_set_x_range(int16_t min, int16_t max);
void mouse_driver_set_y_range(int16_t min, int16_t max);
void mouse_driver_set_handler(uint16_t event_mask, MouseHandler handler);

// The input delivery's side (backends give their input to input_delivery.h): the pointer is at
// screen pixel (x, y) with `buttons` held. Movement and every button change become one event;
// the handler sees it when its mask asks for it.
void mouse_driver_input(int screen_x, int screen_y, uint16_t buttons);
// The same, with `buttons` held where the pointer already is.
void mouse_driver_buttons(uint16_t buttons);

struct PointerView {
    bool visible = false;
    int x = 0;  // screen pixels
    int y = 0;
    uint32_t warp_serial = 0;  // grows when the program moves the pointer itself
};
PointerView mouse_pointer();
// The pointer as the driver would show it were it moved to screen pixel (x, y) now.
PointerView mouse_pointer_at(int screen_x, int screen_y);

}  // namespace machine
