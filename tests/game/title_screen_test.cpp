// The title screen's worked layout on 640 x 350 and 320 x 200, its animation and key drain,
// and golden frames of it on three displays.
#include "game/title_screen.h"

#include <gtest/gtest.h>

#include "machine/graphics/graphics.h"
#include "machine/keyboard.h"
#include "state/display_metrics.h"
#include "support/headless_display.h"

namespace {

struct Layout {
    const char* letter;
    int16_t title_colour, shadow_colour;
    Box title;  // the text box of the title
    int shadow_offset;
    int fan_x, fan_y;  // where the fan lines meet
    int fan_end_y, fan_step;
    int press_x, press_y;
};

const Layout layouts[] = {
    {"V", 9, 14, {31, 174, 606, 205}, 3, 319, 206, 338, 39, 2, 238},
    {"C", 1, 2, {15, 99, 302, 114}, 1, 159, 115, 188, 19, 2, 131},
};

class TitleScreenTest : public HeadlessDisplay {};

TEST_F(TitleScreenTest, DrawsTheWorkedLayoutWithoutWaiting) {
    for (const Layout& layout : layouts) {
        SCOPED_TRACE(layout.letter);
        open(layout.letter);
        title_screen(0);
        EXPECT_FALSE(kbhit());

        // Title and shadow stay inside their text boxes and reach their last letter's cell.
        const Box& t = layout.title;
        int cell = (t.right - t.left + 1) / 18;
        Box found;
        ASSERT_TRUE(colour_extent(0, 0, display.screen_max_x, display.screen_max_y - 13,
                                  layout.title_colour, found));
        EXPECT_GE(found.left, t.left + cell);  // the first character is a blank
        EXPECT_LE(found.right, t.right);
        EXPECT_GE(found.top, t.top);
        EXPECT_LE(found.bottom, t.bottom);
        EXPECT_GT(found.right, t.right - cell);
        int o = layout.shadow_offset;
        EXPECT_GT(count_colour(t.right - cell + o, t.top + o, t.right + o, t.bottom + o,
                               layout.shadow_colour),
                  0);

        // The fan: 17 lines from the meeting point to the row above the status line.
        EXPECT_EQ(getpixel(static_cast<int16_t>(layout.fan_x), static_cast<int16_t>(layout.fan_y)),
                  layout.shadow_colour);
        // The status line is drawn after the fan and covers its last rows, so the lines
        // are followed to two rows above their ends.
        int row = layout.fan_end_y - 2;
        for (int i = 0; i < 17; ++i) {
            int end_x = i * layout.fan_step;
            int x = layout.fan_x + (end_x - layout.fan_x) * (row - layout.fan_y) /
                                       (layout.fan_end_y - layout.fan_y);
            EXPECT_GT(count_colour(x - 2, row, x + 2, row, layout.shadow_colour), 0)
                << "fan line " << i;
            EXPECT_EQ(count_colour(x + layout.fan_step / 2 - 2, row, x + layout.fan_step / 2 + 2,
                                   row, layout.shadow_colour),
                      0);
        }
        EXPECT_EQ(count_colour(1, layout.fan_end_y, display.screen_max_x - 1, layout.fan_end_y,
                               layout.shadow_colour),
                  0);

        // "PRESS A KEY" with its top-left corner where the layout puts it.
        Box press;
        ASSERT_TRUE(colour_extent(0, layout.press_y - 1, 12 * 8, layout.press_y + 8,
                                  layout.shadow_colour, press));
        EXPECT_GE(press.left, layout.press_x);
        EXPECT_LE(press.left, layout.press_x + 1);
        EXPECT_GE(press.top, layout.press_y);
        EXPECT_LE(press.bottom, layout.press_y + 7);

        // Left for the next drawer: ink colour, centred text at size 1.
        EXPECT_EQ(getcolor(), display.ink_colour);
        EXPECT_EQ(textheight("H"), 8);
        closegraph();
    }
}

TEST_F(TitleScreenTest, AnimationRunsItsSweepOutAndDrainsAnExtendedKey) {
    open("V");
    backend.key_when_waiting(0, 72);  // an arrow key, two codes, pressed during the first line
    title_screen(1);
    EXPECT_FALSE(kbhit());
    // One sweep of 17 steps: colours 1, 2, ... 15, 0, 1.
    EXPECT_EQ(getpixel(0, 338), 1);
    EXPECT_EQ(getpixel(39, 338), 2);
    EXPECT_EQ(getpixel(585, 338), 0);
    EXPECT_EQ(getpixel(624, 338), 1);
    // The underline, ten rows below the top of "PRESS A KEY", took the last colour.
    for (int x : {2, 50, 96}) {
        EXPECT_EQ(getpixel(static_cast<int16_t>(x), 248), 1);
    }
    EXPECT_EQ(getpixel(97, 248), 0);
    EXPECT_EQ(getcolor(), 15);
}

TEST_F(TitleScreenTest, GoldenFrames) {
    for (const char* letter : {"V", "C", "H"}) {
        open(letter);
        title_screen(0);
        expect_golden_frame(std::string("title_") + letter);
        closegraph();
    }
}

}  // namespace
