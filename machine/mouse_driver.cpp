// The emulated mouse driver: pointer, ranges, show counter and the event handler.
#include "machine/mouse_driver.h"

#include <algorithm>
#include <utility>

#include "machine/graphics/graphics.h"

namespace machine {

// Starts at 3, and power-on sets it back to 3; only mouse_driver_reset reads it.
uint8_t bios_video_mode = 3;

namespace {

struct MouseDriver {
    bool attached = false;
    bool reset_done = false;
    // Starts at -1, so the pointer is hidden until one show; it shows only while the counter is
    // exactly 0.
    int show_counter = -1;
    int16_t x = 0;
    int16_t y = 0;
    int16_t x_min = 0;
    int16_t x_max = 639;
    int16_t y_min = 0;
    int16_t y_max = 199;
    uint16_t buttons = 0;
    uint16_t event_mask = 0;
    MouseHandler handler = nullptr;
    // Grows on every set_position and reset; the pointer queue stamps events with it, and a stamp
    // that no longer matches loses its position.
    uint32_t warp_serial = 0;
};
MouseDriver driver;

struct ButtonEvents {
    uint16_t button;
    uint16_t pressed;
    uint16_t released;
};
// Each button bit with its press and release condition bits; report walks this table to build the
// condition word.
constexpr ButtonEvents button_events[] = {
    {left_button, left_pressed, left_released},
    {right_button, right_pressed, right_released},
    {middle_button, middle_pressed, middle_released},
};

// Mouse x runs over 0..639 in 320-pixel-wide modes.
int x_scale() {
    // A screen 320 pixels wide gives 2: getmaxx() 319 + 1 = 320, so screen x 100 becomes mouse x
    // 200.
    return getmaxx() + 1 <= 320 ? 2 : 1;
}

void clamp_position() {
    driver.x = std::clamp(driver.x, driver.x_min, driver.x_max);
    driver.y = std::clamp(driver.y, driver.y_min, driver.y_max);
}

// Mouse coordinates of screen pixel (x, y), held to the ranges in force.
void clamped_position(int screen_x, int screen_y, int16_t& x, int16_t& y) {
    // Clamped to the int16 range before the cast so a large value cannot wrap: screen x 40000
    // becomes 32767, then x_max.
    x = std::clamp(static_cast<int16_t>(std::clamp(screen_x * x_scale(), -32768, 32767)),
                   driver.x_min, driver.x_max);
    y = std::clamp(static_cast<int16_t>(std::clamp(screen_y, -32768, 32767)), driver.y_min,
                   driver.y_max);
}

void report(int16_t x, int16_t y, uint16_t buttons) {
    // Without a mouse even the position is left unchanged.
    if (!driver.attached) {
        return;
    }
    int16_t old_x = driver.x;
    int16_t old_y = driver.y;
    driver.x = x;
    driver.y = y;

    uint16_t condition = 0;
    if (driver.x != old_x || driver.y != old_y) {
        condition |= mouse_moved;
    }
    // Held 0x01 then 0x03: pressed = 0x02, released = 0, so the condition gets right_pressed.
    uint16_t pressed = buttons & ~driver.buttons;
    uint16_t released = driver.buttons & ~buttons;
    for (const ButtonEvents& button : button_events) {
        if (pressed & button.button) {
            condition |= button.pressed;
        }
        if (released & button.button) {
            condition |= button.released;
        }
    }
    // Only the three button bits are kept; other bits never make a press or release.
    driver.buttons = buttons & (left_button | right_button | middle_button);

    // The handler is told only of the events it asked for.
    uint16_t reported = condition & driver.event_mask;
    // A mask without mouse_moved, such as play_event_mask 0x00FE, keeps plain movement from the
    // handler, though the position is still updated.
    if (driver.handler != nullptr && reported != 0) {
        driver.handler(reported, driver.buttons, driver.x, driver.y);
    }
}

}  // namespace

void mouse_driver_attach(bool present) {
    driver.attached = present;
}

// `attached` is kept because the backend sets it before a run, not the machine.
void mouse_driver_power_on() {
    bool attached = driver.attached;
    driver = MouseDriver{};
    driver.attached = attached;
    bios_video_mode = 3;
}

uint16_t mouse_driver_reset(uint16_t* button_count) {
    if (!driver.attached) {
        *button_count = 0;
        return 0;
    }
    // The driver sizes its virtual screen from the BIOS mode byte; graphics modes it does not
    // know fall back to the screen the adapter shows.
    int width = (getmaxx() + 1) * x_scale();
    int height = getmaxy() + 1;
    // These two modes get fixed sizes; any other mode takes the adapter's screen, widened by
    // x_scale.
    if (bios_video_mode == 6) {
        width = 640;
        height = 200;
    } else if (bios_video_mode == 15) {
        width = 640;
        height = 350;
    }
    // Held buttons survive the reset so the next report does not see a press that never happened;
    // the serial moves on so positions queued before the reset are dropped.
    uint32_t serial = driver.warp_serial;
    uint16_t buttons = driver.buttons;
    driver = MouseDriver{};
    driver.attached = true;
    driver.reset_done = true;
    driver.buttons = buttons;
    driver.x_max = static_cast<int16_t>(width - 1);
    driver.y_max = static_cast<int16_t>(height - 1);
    // The pointer starts at the centre: 640 x 200 gives (320, 100).
    driver.x = static_cast<int16_t>(width / 2);
    driver.y = static_cast<int16_t>(height / 2);
    driver.warp_serial = serial + 1;
    *button_count = 3;
    return 0xFFFF;
}

void mouse_driver_show() {
    // Capped at 0: extra shows need no matching hides, while hides go down without limit.
    driver.show_counter = std::min(driver.show_counter + 1, 0);
}

void mouse_driver_hide() {
    --driver.show_counter;
}

// The position is clamped to the ranges in force, and the serial grows even when the clamp leaves
// it where it was.
void mouse_driver_set_position(int16_t x, int16_t y) {
    driver.x = x;
    driver.y = y;
    clamp_position();
    ++driver.warp_serial;
}

void mouse_driver_set_x_range(int16_t min, int16_t max) {
    // Bounds given the wrong way round are swapped, not refused.
    if (min > max) {
        std::swap(min, max);
    }
    driver.x_min = min;
    driver.x_max = max;
    clamp_position();
}

void mouse_driver_set_y_range(int16_t min, int16_t max) {
    if (min > max) {
        std::swap(min, max);
    }
    driver.y_min = min;
    driver.y_max = max;
    clamp_position();
}

void mouse_driver_set_handler(uint16_t event_mask, MouseHandler handler) {
    driver.event_mask = event_mask;
    driver.handler = handler;
}

// Used when the queued event's stamp still matches; mouse_driver_buttons keeps the driver's own
// position instead.
void mouse_driver_input(int screen_x, int screen_y, uint16_t buttons) {
    int16_t x = 0;
    int16_t y = 0;
    clamped_position(screen_x, screen_y, x, y);
    report(x, y, buttons);
}

void mouse_driver_buttons(uint16_t buttons) {
    report(driver.x, driver.y, buttons);
}

PointerView mouse_pointer() {
    PointerView view;
    // Visible only after a reset and with the counter at 0, so power-on leaves it hidden.
    view.visible = driver.reset_done && driver.show_counter == 0;
    // Back to screen pixels: mouse x 639 in a 320-pixel mode shows at 319.
    view.x = driver.x / x_scale();
    view.y = driver.y;
    view.warp_serial = driver.warp_serial;
    return view;
}

// Clamps the same way as mouse_driver_input but changes no driver state.
PointerView mouse_pointer_at(int screen_x, int screen_y) {
    PointerView view = mouse_pointer();
    int16_t x = 0;
    int16_t y = 0;
    clamped_position(screen_x, screen_y, x, y);
    view.x = x / x_scale();
    view.y = y;
    return view;
}

}  // namespace machine
