// The status line: its strip and frame, the wait suffixes, which waits read the key, and the
// pen of the formatted text output.
#include "ui/status_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "machine/graphics/graphics.h"
#include "machine/key_buffer.h"
#include "machine/keyboard.h"
#include "machine/mouse.h"
#include "machine/mouse_driver.h"
#include "state/display_metrics.h"
#include "support/headless_display.h"

namespace {

// The check draws the expected text into the strip of page 1 and then compares it pixel by pixel
// with page 0, where the code under test drew.
class StatusLineTest : public HeadlessDisplay {
protected:
    // Whether the status strip of page 0 shows exactly `text` centred, as drawn on page 1.
    void expect_status_text(const std::string& text) {
        // The strip's top row lies 12 rows above the bottom row; a bottom row of 349 gives 337,
        // the frame row checked in the first test. Only the interior is compared, so the frame on
        // the top row, the bottom row and the outer columns is left out.
        int16_t top = static_cast<int16_t>(display.screen_max_y - 12);
        // The reference is drawn on page 1 so that page 0, the page under test, is left as it is.
        // Its pixels are read while page 1 is active, and page 0's are read after switching back.
        setactivepage(1);
        cleardevice();
        settextjustify(CENTER_TEXT, TOP_TEXT);
        // The text goes two rows below the strip's top, centred on the display's centre column.
        // This is the position the status line is expected to use.
        outtextxy(display.centre_x, static_cast<int16_t>(top + 2), text.c_str());
        std::vector<int> wanted;
        for (int y = top + 1; y < display.screen_max_y; ++y) {
            for (int x = 1; x < display.screen_max_x; ++x) {
                wanted.push_back(getpixel(static_cast<int16_t>(x), static_cast<int16_t>(y)));
            }
        }
        setactivepage(0);
        size_t i = 0;
        int differing = 0;
        for (int y = top + 1; y < display.screen_max_y; ++y) {
            for (int x = 1; x < display.screen_max_x; ++x) {
                // Every differing pixel is counted, so even a shift of one pixel or a leftover
                // character fails the check.
                differing +=
                    getpixel(static_cast<int16_t>(x), static_cast<int16_t>(y)) != wanted[i++];
            }
        }
        EXPECT_EQ(differing, 0) << "status line does not read \"" << text << "\"";
    }
};

TEST_F(StatusLineTest, MessageReplacesTheStripInsideAFrame) {
    open("V");
    // The whole screen is filled with colour 5 so that the frame and the strip stand out from what
    // was there before; the row just above the strip must keep this colour.
    setfillstyle(SOLID_FILL, 5);
    bar(0, 0, 639, 349);
    setfillstyle(EMPTY_FILL, 0);
    // The longer message is shown first so that any part of it left uncleared by the shorter one
    // would show up in the pixel comparison.
    show_status("A MUCH LONGER FIRST MESSAGE", 0, 0);
    show_status("HELLO", 0, 0);
    // The strip is the bottom 13 rows, framed in the drawing colour.
    for (auto [x, y] : {std::pair{0, 337}, {639, 337}, {0, 349}, {639, 349}, {320, 337}}) {
        EXPECT_EQ(getpixel(static_cast<int16_t>(x), static_cast<int16_t>(y)), 15);
    }
    EXPECT_EQ(getpixel(320, 336), 5);
    Box text;
    // The white text must fit within 20 pixels either side of column 319 and between rows 339 and
    // 346 of the strip.
    ASSERT_TRUE(colour_extent(1, 338, 638, 348, 15, text));
    EXPECT_GE(text.left, 319 - 20);
    EXPECT_LE(text.right, 319 + 20);
    EXPECT_GE(text.top, 339);
    EXPECT_LE(text.bottom, 346);
    expect_status_text("HELLO");
}

TEST_F(StatusLineTest, KeyWaitAddsItsSuffixAndReadsOnlyOneCode) {
    open("V");
    // An arrow key arrives as two codes. The wait consumes only the leading 0 and leaves the scan
    // code 72 for getch.
    machine::keyboard_push(0, 72);  // an arrow: 0, then its scan code
    show_status("KEYBOARD: ", 1, 0);
    expect_status_text("KEYBOARD:  PRESS ANY KEY TO CONTINUE");
    ASSERT_TRUE(kbhit());
    EXPECT_EQ(getch(), 72);
}

TEST_F(StatusLineTest, ButtonWaitEndsOnAnEventDuringItOrAKeyWhichStaysUnread) {
    open("V");
    mouse_reset();
    mouse_set_handler(play_event_mask, mouse_handler);
    // With the stall limit, a wait that nothing can end throws HeadlessStall instead of hanging
    // the test.
    backend.set_stall_limit_us(2'000'000);

    // An event from before the wait does not end it.
    machine::mouse_driver_input(10, 10, machine::left_button);
    // The button was pressed before the wait began, so the wait ignores it and stalls.
    EXPECT_THROW(show_status("MOUSE: ", 1, 1), host::HeadlessStall);

    backend.mouse_when_waiting(10, 10, 0);  // the release
    show_status("MOUSE: ", 1, 1);
    expect_status_text("MOUSE:  PRESS ANY BUTTON TO CONTINUE");
    EXPECT_EQ(mouse_event.condition, 4);
    // The pointer is hidden again when the wait is over.
    EXPECT_FALSE(machine::mouse_pointer().visible);

    backend.mouse_when_waiting(10, 10, machine::right_button);  // a press ends it too
    wait_click_or_key(1);
    EXPECT_EQ(mouse_event.condition, 8);

    // A key also ends a mouse wait, but the key stays in the buffer, so getch still returns it
    // afterwards.
    backend.key_when_waiting('x');
    show_status("MOUSE: ", 1, 1);
    EXPECT_TRUE(kbhit());
    EXPECT_EQ(getch(), 'x');
}

TEST_F(StatusLineTest, WaitWithoutMouseLeavesTheKeyWaiting) {
    open("V");
    backend.key_when_waiting('q');
    wait_click_or_key(0);
    // Without a mouse the wait still ends on the key, and that key is left pending in the buffer.
    EXPECT_EQ(machine::keyboard_pending(), 1);
}

TEST_F(StatusLineTest, EveryMessageIsAnnouncedAsTheScreenShowsIt) {
    open("V");
    mouse_reset();
    mouse_set_handler(play_event_mask, mouse_handler);
    size_t before = backend.announced().size();
    show_status("HELLO", 0, 0);
    backend.key_when_waiting(' ');
    show_status("KEYBOARD: ", 1, 0);
    backend.key_when_waiting(' ');
    show_status("MOUSE: ", 1, 1);
    // A text of 200 characters is announced as its first 79, as the last expected entry shows.
    std::string long_text(200, 'W');
    show_status(long_text.c_str(), 0, 0);
    // Lines drawn with text_at (menus, the title) are not status messages.
    int16_t x = 0, y = 0;
    text_at(LEFT_TEXT, x, y, "%s", "A MENU LINE");
    const std::vector<std::string> expected = {"HELLO", "KEYBOARD:  PRESS ANY KEY TO CONTINUE",
                                               "MOUSE:  PRESS ANY BUTTON TO CONTINUE",
                                               std::string(79, 'W')};
    const auto& announced = backend.announced();
    ASSERT_EQ(announced.size() - before, expected.size());
    EXPECT_EQ(
        std::vector<std::string>(announced.begin() + static_cast<long>(before), announced.end()),
        expected);
}

TEST_F(StatusLineTest, LongTextIsCutAtSeventyNineCharacters) {
    open("V");
    std::string long_text(200, 'W');
    show_status(long_text.c_str(), 0, 0);  // must not write past its buffer
    int16_t x = 0, y = 0;
    // text_at returns the number of characters it drew, and this number stops at 79 however long
    // the formatted text is.
    EXPECT_EQ(text_at(LEFT_TEXT, x, y, "%s", long_text.c_str()), 79);
}

TEST_F(StatusLineTest, TextAtMovesThePenOneLineDownAtTheSizeInForce) {
    open("V");
    int16_t x = 100, y = 20;
    // "%d%s" with 42 and "AB" formats to "42AB", which is 4 characters. At the default size the
    // pen moves down 10 rows, from 20 to 30 and then to 40, while x stays the same.
    EXPECT_EQ(text_at(LEFT_TEXT, x, y, "%d%s", 42, "AB"), 4);
    EXPECT_EQ(y, 30);
    text_at(LEFT_TEXT, x, y, "NEXT");
    EXPECT_EQ(y, 40);
    EXPECT_EQ(x, 100);
    // Columns 100 to 131 are 32 pixels wide, enough for four characters at 8 pixels each; both
    // lines must have drawn white pixels there.
    EXPECT_GT(count_colour(100, 20, 131, 27, 15), 0);
    EXPECT_GT(count_colour(100, 30, 131, 37, 15), 0);
    // At text size 2 the pen moves down 18 rows, from 40 to 58.
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 2);
    text_at(CENTER_TEXT, x, y, "BIG");
    EXPECT_EQ(y, 58);
}

}  // namespace
