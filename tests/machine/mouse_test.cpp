// The emulated mouse driver and the game's mouse calls over it.
#include "machine/mouse.h"

#include <gtest/gtest.h>

#include "host/headless/headless_backend.h"
#include "machine/graphics/graphics.h"
#include "machine/input_delivery.h"
#include "machine/mouse_driver.h"

namespace {

struct MouseTest : testing::Test {
    void SetUp() override {
        machine::set_backend(&backend);
        machine::mouse_driver_power_on();
        machine::input_delivery_reset();
        mouse_state_reset();
        open(VGA, VGAMED);
    }
    void TearDown() override {
        closegraph();
        machine::set_backend(nullptr);
    }
    // Registers both built-in driver groups so the same helper can open the VGA mode in SetUp and
    // a CGA mode in a later test.
    void open(int16_t driver, int16_t mode) {
        registerbgidriver(BuiltinDriver::cga_mcga);
        registerbgidriver(BuiltinDriver::ega_vga);
        initgraph(&driver, &mode, "");
        ASSERT_EQ(graphresult(), grOk);
    }
    host::HeadlessBackend backend;
};

// Visibility follows a level that shows raise and hides lower, capped at visible. Show, show, hide
// leaves the pointer hidden, and the extra hide then needs two shows before it appears again.
TEST_F(MouseTest, PointerIsVisibleOnlyWhileShowsAndHidesBalance) {
    mouse_reset();
    ASSERT_TRUE(mouse_present());
    EXPECT_FALSE(machine::mouse_pointer().visible);
    mouse_show();
    EXPECT_TRUE(machine::mouse_pointer().visible);
    mouse_show();  // never above visible
    mouse_hide();
    EXPECT_FALSE(machine::mouse_pointer().visible);
    mouse_hide();
    mouse_show();
    EXPECT_FALSE(machine::mouse_pointer().visible);
    mouse_show();
    EXPECT_TRUE(machine::mouse_pointer().visible);
}

TEST_F(MouseTest, HandlerGetsOnlyTheEventsItsMaskAsksFor) {
    mouse_reset();
    mouse_set_handler(play_event_mask, mouse_handler);
    struct Case {
        int x, y;
        uint16_t buttons;
        uint16_t condition;  // 0: nothing reported
    };
    // Under play_event_mask each button's press and release report their own bit and movement
    // reports none. A word in which two buttons are newly down reports both bits, 2 | 8.
    const Case cases[] = {
        {10, 10, 0, 0},                        // movement alone is not in the mask
        {10, 10, machine::left_button, 2},     // left press
        {20, 12, 0, 4},                        // left release (and a move, masked)
        {20, 12, machine::right_button, 8},    // right press
        {20, 12, 0, 16},                       // right release
        {20, 12, machine::middle_button, 32},  // middle press
        {20, 12, 0, 64},                       // middle release
        {20, 12, machine::left_button | machine::right_button, 2 | 8},  // two in one word
    };
    for (const Case& c : cases) {
        mouse_event.condition = 0;
        machine::mouse_driver_input(c.x, c.y, c.buttons);
        EXPECT_EQ(mouse_event.condition, c.condition) << "at " << c.x << "," << c.y;
    }
    EXPECT_EQ(mouse_event.x, 20);
    EXPECT_EQ(mouse_event.y, 12);

    // Under menu_event_mask the next input keeps both buttons down, as the last case left them, so
    // no press is new. Only the movement from (20, 12) to (30, 40) is reported, as 1.
    mouse_set_handler(menu_event_mask, mouse_handler);
    mouse_event.condition = 0;
    machine::mouse_driver_input(30, 40, machine::left_button | machine::right_button);
    EXPECT_EQ(mouse_event.condition, 1);
}

TEST_F(MouseTest, PositionIsClampedToTheRangesAndSwappedRangesAreMended) {
    mouse_reset();
    mouse_set_handler(menu_event_mask, mouse_handler);
    // The x bounds 100 and 20 are swapped to 20 to 100, and y runs from 50 to 60. Input at (5,
    // 200) therefore lands at (20, 60), and a position of (500, 0) lands at (100, 50).
    mouse_set_window(false, 100, 50, 20, 60);  // x given the wrong way round
    machine::mouse_driver_input(5, 200, 0);
    EXPECT_EQ(mouse_event.x, 20);
    EXPECT_EQ(mouse_event.y, 60);
    mouse_set_position(500, 0);
    EXPECT_EQ(machine::mouse_pointer().x, 100);
    EXPECT_EQ(machine::mouse_pointer().y, 50);

    mouse_set_window(false, 0, 0, 300, 300);
    // With the first argument true the given bounds are ignored and the window set before,
    // reaching x 300, is used.
    mouse_set_window(true, 1, 2, 3, 4);  // reuse: the remembered window again
    EXPECT_EQ(mouse_window.x_max, 300);
}

// CGAC3 is 320 pixels wide, so screen x 100 reaches the handler as 200 while the drawn pointer
// stays at 100.
TEST_F(MouseTest, MouseXIsTwiceScreenXOnA320PixelScreen) {
    closegraph();
    open(CGA, CGAC3);
    mouse_reset();
    mouse_set_handler(menu_event_mask, mouse_handler);
    machine::mouse_driver_input(100, 50, 0);
    EXPECT_EQ(mouse_event.x, 200);
    EXPECT_EQ(machine::mouse_pointer().x, 100);
}

// With no mouse attached, a reset leaves status 0 and finds no driver, so input given to the
// driver reaches no handler.
TEST_F(MouseTest, WithoutAMouseTheResetFindsNoDriverAndNothingIsReported) {
    backend.set_mouse_attached(false);
    EXPECT_FALSE(mouse_present());  // no reset yet
    mouse_reset();
    EXPECT_EQ(mouse_status.status, 0);
    EXPECT_FALSE(mouse_present());
    mouse_set_handler(menu_event_mask, mouse_handler);
    machine::mouse_driver_input(10, 10, machine::left_button);
    EXPECT_EQ(mouse_event.condition, 0);
}

}  // namespace
