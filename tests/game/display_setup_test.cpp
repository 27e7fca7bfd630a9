// The display chosen by each letter of the command line, and the metrics that follow from it.
#include "game/display_setup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/headless/headless_backend.h"
#include "machine/graphics/graphics.h"
#include "support/headless_run.h"

namespace {

// The expected outcome of one command-line argument: the driver and mode chosen, the mode's real
// screen size, and the display metrics the game derives from them.
struct Row {
    const char* argument;
    int16_t driver, mode;
    int width, height;  // the mode's screen
    int16_t colour_count, screen_max_x, screen_max_y;
    int16_t x_divisor, y_divisor;
    uint8_t colour_scheme, two_pages;
};

// For H and Q the mode's screen is larger than the area the game uses: screen_max_x stays 639 and
// screen_max_y 349. Arguments that name no display, such as "vga", "", "K", "S" and "--speed",
// fall back to detection, which finds VGA; "p" does the same but with one page.
const Row rows[] = {
    {"C", CGA, CGAC3, 320, 200, 4, 319, 199, 2, 2, 2, 0},
    {"G", CGA, CGAHI, 640, 200, 2, 639, 199, 1, 2, 1, 0},
    {"E", EGA, EGAHI, 640, 350, 16, 639, 349, 1, 1, 0, 1},
    {"F", EGA, EGAHI, 640, 350, 16, 639, 349, 1, 1, 1, 0},
    {"H", HERCMONO, HERCMONOHI, 720, 348, 2, 639, 347, 1, 1, 1, 1},
    {"L", EGA64, EGA64LO, 640, 200, 16, 639, 199, 1, 2, 0, 0},
    {"M", MCGA, MCGAMED, 640, 200, 2, 639, 199, 1, 2, 1, 0},
    {"Q", MCGA, MCGAHI, 640, 480, 2, 639, 349, 1, 1, 1, 0},
    {"N", EGAMONO, 0, 640, 350, 4, 639, 349, 1, 1, 1, 0},
    {"V", VGA, VGAMED, 640, 350, 16, 639, 349, 1, 1, 0, 1},
    {"vga", VGA, VGAMED, 640, 350, 16, 639, 349, 1, 1, 0, 1},
    {"", VGA, VGAMED, 640, 350, 16, 639, 349, 1, 1, 0, 1},   // empty: detection
    {"K", VGA, VGAMED, 640, 350, 16, 639, 349, 1, 1, 0, 1},  // keyboard only: detection
    {"S", VGA, VGAMED, 640, 350, 16, 639, 349, 1, 1, 0, 1},
    {"p", VGA, VGAMED, 640, 350, 16, 639, 349, 1, 1, 0, 0},  // detection with one page
    {"--speed", VGA, VGAMED, 640, 350, 16, 639, 349, 1, 1, 0, 1},
};

// Each test runs on a headless backend installed in SetUp; TearDown closes the graphics before
// removing the backend, so no test inherits an open display.
struct DisplaySetupTest : testing::Test {
    void SetUp() override { machine::set_backend(&backend); }
    void TearDown() override {
        closegraph();
        machine::set_backend(nullptr);
    }
    host::HeadlessBackend backend;
};

TEST_F(DisplaySetupTest, EveryLetterOpensItsDisplayWithItsMetrics) {
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string("argument \"") + row.argument + "\"");
        // Resetting before each row stops one row's values from hiding a field that display_setup
        // failed to set for the next.
        display.reset();
        std::string program = "vorlan", argument = row.argument;
        // argv ends with a null pointer, as a real one does, and argc counts only the two words.
        char* argv[] = {program.data(), argument.data(), nullptr};
        display_setup(2, argv);
        EXPECT_EQ(display.graph_driver, row.driver);
        EXPECT_EQ(display.graph_mode, row.mode);
        // getmaxx and getmaxy report the mode's own screen, which can differ from the game's
        // screen_max_x and screen_max_y: for H it is 720 wide but the game stops at 639.
        EXPECT_EQ(getmaxx() + 1, row.width);
        EXPECT_EQ(getmaxy() + 1, row.height);
        EXPECT_EQ(display.colour_count, row.colour_count);
        // Ink is the highest colour index, 15 for 16 colours and 1 for 2.
        EXPECT_EQ(display.ink_colour, row.colour_count - 1);
        EXPECT_EQ(display.outline_colour, 0);
        EXPECT_EQ(display.screen_max_x, row.screen_max_x);
        EXPECT_EQ(display.screen_max_y, row.screen_max_y);
        // Centres use integer halves of the limits: 639 / 2 = 319 and 349 / 2 = 174.
        EXPECT_EQ(display.centre_x, row.screen_max_x / 2);
        EXPECT_EQ(display.centre_y, row.screen_max_y / 2);
        EXPECT_EQ(display.x_divisor, row.x_divisor);
        EXPECT_EQ(display.y_divisor, row.y_divisor);
        EXPECT_EQ(display.colour_scheme, row.colour_scheme);
        EXPECT_EQ(display.two_pages, row.two_pages);
        EXPECT_EQ(display.text_height, 8);
        EXPECT_EQ(display.char_width, 8);
        EXPECT_EQ(getcolor(), display.ink_colour);
        FillSettings fill;
        getfillsettings(&fill);
        EXPECT_EQ(fill.pattern, EMPTY_FILL);
        // Closed within the loop so each row opens its display afresh.
        closegraph();
    }
}

TEST_F(DisplaySetupTest, NoArgumentMeansDetection) {
    std::string program = "vorlan";
    char* argv[] = {program.data(), nullptr};
    display_setup(1, argv);
    EXPECT_EQ(display.graph_driver, VGA);
    EXPECT_EQ(display.graph_mode, VGAMED);
}

// Each failure ends the run with status 1 and a single line giving the graphics error code: "A" on
// a working display gives -3, and every case with no display, or with a window that fails, gives
// -2 whatever the letter.
TEST(DisplaySetupFailure, EndsWithTheGraphicsErrorAndStatusOne) {
    struct Case {
        bool display_available;
        bool window_fails;
        const char* argument;
        const char* output;
    };
    const Case cases[] = {
        {true, false, "A", "GRAPHICS ERROR : -3\n"},
        {false, false, "D", "GRAPHICS ERROR : -2\n"},
        {false, false, "K", "GRAPHICS ERROR : -2\n"},
        // A display letter names the adapter, but without a display there is none.
        {false, false, "V", "GRAPHICS ERROR : -2\n"},
        {false, false, "E", "GRAPHICS ERROR : -2\n"},
        {false, false, "C", "GRAPHICS ERROR : -2\n"},
        // A display that answers but gives no window is no better.
        {true, true, "D", "GRAPHICS ERROR : -2\n"},
        {true, true, "H", "GRAPHICS ERROR : -2\n"},
    };
    for (const Case& c : cases) {
        // A fresh backend per case, so one case's failure settings cannot leak into the next.
        host::HeadlessBackend backend;
        backend.set_display_available(c.display_available);
        backend.set_window_fails(c.window_fails);
        RunResult result = run_headless(backend, {c.argument});
        EXPECT_EQ(result.status, 1) << c.argument;
        EXPECT_EQ(result.output, c.output) << c.argument;
    }
}

}  // namespace
