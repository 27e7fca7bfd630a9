// Setting up the mouse at start: the play window on full- and half-width displays, and a K
// start-up that leaves an attached mouse alone for the whole run.
#include "game/mouse_setup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/display_setup.h"
#include "host/headless/headless_backend.h"
#include "machine/graphics/graphics.h"
#include "machine/input_delivery.h"
#include "machine/keyboard.h"
#include "machine/mouse.h"
#include "machine/mouse_driver.h"
#include "state/display_metrics.h"
#include "state/game_state.h"
#include "support/headless_run.h"
#include "support/temporary_directory.h"

namespace {

class MouseSetupTest : public testing::Test {
protected:
    void SetUp() override {
        machine::set_backend(&backend);
        mouse_state_reset();
        machine::mouse_driver_power_on();
        machine::input_delivery_reset();
    }
    void TearDown() override {
        closegraph();
        machine::set_backend(nullptr);
    }
    void start(const char* letter) {
        std::string program = "vorlan", argument = letter;
        char* argv[] = {program.data(), argument.data(), nullptr};
        display.reset();
        display_setup(2, argv);
        mouse_setup(2, argv);
    }
    host::HeadlessBackend backend;
};

// The window's x range is in mouse units: on a 320-wide display two a pixel, up to 630.
TEST_F(MouseSetupTest, ThePlayWindowIsInMouseUnitsOnEveryWidth) {
    struct Case {
        const char* letter;
        int16_t x_max, y_max;
        int right_pixel;  // the last screen column
    };
    const Case cases[] = {{"E", 635, 338, 639}, {"C", 630, 188, 319}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.letter);
        start(c.letter);
        ASSERT_EQ(game.use_mouse, 1);
        EXPECT_EQ(mouse_window.x_min, 0);
        EXPECT_EQ(mouse_window.y_min, 0);
        EXPECT_EQ(mouse_window.x_max, c.x_max);
        EXPECT_EQ(mouse_window.y_max, c.y_max);
        // A press at the screen's bottom right corner is held to the window's corner.
        machine::mouse_driver_input(c.right_pixel, getmaxy(), machine::left_button);
        EXPECT_EQ(mouse_event.condition, left_pressed);
        EXPECT_EQ(mouse_event.x, c.x_max);
        EXPECT_EQ(mouse_event.y, c.y_max);
        machine::mouse_driver_input(c.right_pixel, getmaxy(), 0);
        closegraph();
    }
}

// K means the keyboard alone even with a mouse attached: no reset, so no handler and no mouse
// at all for the game; MOUSE in the main menu does nothing, clicks reach nothing, and the run
// ends without the closing reset.
TEST(MouseSetupRun, AKeyboardStartLeavesAnAttachedMouseAloneForTheWholeRun) {
    TemporaryDirectory directory;
    host::HeadlessBackend backend;
    backend.set_mouse_attached(true);
    backend.set_stall_limit_us(20'000'000);
    // Input a second of virtual time apart, so that each screen is up and waiting for it.
    struct Input {
        uint8_t ascii, scan;
        int x, y;  // a pointer movement when x >= 0
        uint16_t buttons;
    };
    const uint8_t down = 80;
    const std::vector<Input> inputs = {
        {' ', 0, -1, 0, 0},  // the title screen
        {27, 0, -1, 0, 0},   // the chooser finds no picture and says so
        {0, down, -1, 0, 0},
        {0, down, -1, 0, 0},
        {0, down, -1, 0, 0},
        {0, down, -1, 0, 0},
        {0, down, -1, 0, 0},
        {0, down, -1, 0, 0},
        {13, 0, -1, 0, 0},  // MOUSE
        {0, down, -1, 0, 0},
        {13, 0, -1, 0, 0},  // KEYBOARD -> MOUSE
        {0, 0, 100, 100, machine::left_button},
        {0, 0, 100, 100, 0},
        {0, 0, 120, 90, machine::right_button},
        {0, 0, 120, 90, 0},
        {0, down, -1, 0, 0},
        {13, 0, -1, 0, 0},  // QUIT
        {0, down, -1, 0, 0},
        {13, 0, -1, 0, 0},   // its exit line
        {' ', 0, -1, 0, 0},  // the closing title screen
    };
    int64_t time_us = 5'000'000;
    for (const Input& input : inputs) {
        if (input.x >= 0) {
            backend.mouse_at(time_us, input.x, input.y, input.buttons);
        } else {
            backend.key_at(time_us, input.ascii, input.scan);
        }
        time_us += 1'000'000;
    }
    std::vector<uint8_t> use_mouse_seen;
    backend.set_idle_hook([&] { use_mouse_seen.push_back(game.use_mouse); });

    RunResult result = run_headless(backend, {"K"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(game.quit_requested, 1);
    EXPECT_EQ(game.use_mouse, 0);
    for (uint8_t seen : use_mouse_seen) {
        ASSERT_EQ(seen, 0);
    }
    EXPECT_FALSE(mouse_present());
    EXPECT_EQ(mouse_status.status, 0);
    EXPECT_EQ(mouse_event.condition, 0);
    EXPECT_EQ(mouse_event.x, 0);
    EXPECT_EQ(mouse_event.y, 0);
}

}  // namespace
