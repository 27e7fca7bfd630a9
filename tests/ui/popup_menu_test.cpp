// The pop-up menu: its box on two screens, the highlight and its wrap-around, the keys that end
// it, mouse driving, what it leaves behind, and the menu without memory.
#include "ui/popup_menu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "machine/clock.h"
#include "machine/graphics/graphics.h"
#include "machine/graphics/image_memory.h"
#include "machine/input_delivery.h"
#include "machine/keyboard.h"
#include "machine/mouse.h"
#include "machine/mouse_driver.h"
#include "state/display_metrics.h"
#include "support/headless_display.h"
#include "support/menu_reader.h"
#include "ui/status_line.h"

namespace {

const char* const four_items[] = {"  ALPHA   ", "  BETA", "  GAMMA", "  DELTA"};

// Background colour painted under the menus; neither ink nor the menu fill (0) anywhere.
constexpr int16_t backdrop = 1;

// The one highlighted line of the menu on the screen; -1 when no menu or no highlight is on the
// screen, -2 for several.
int highlighted_line() {
    SeenMenu menu;
    if (!menu_in(shoot(), menu)) {
        return -1;
    }
    return menu.lit_lines > 1 ? -2 : menu.highlighted;
}

class PopupMenuTest : public HeadlessDisplay {
protected:
    void SetUp() override {
        HeadlessDisplay::SetUp();
        backend.set_stall_limit_us(5'000'000);
    }
    void open_display(const char* letter) {
        open(letter);
        setfillstyle(SOLID_FILL, backdrop);
        bar(0, 0, display.screen_max_x, display.screen_max_y);
        setfillstyle(EMPTY_FILL, 0);
        setcolor(display.ink_colour);
    }

    // A mouse as the game sets it up at start: play mask, play window.
    void set_up_mouse() {
        mouse_reset();
        mouse_set_handler(play_event_mask, mouse_handler);
        mouse_set_window(false, 0, 0,
                         static_cast<int16_t>((display.screen_max_x - 4) * display.x_divisor),
                         static_cast<int16_t>(display.screen_max_y - 11));
    }

    // Gives the groups of steps one group at a time, each when the program waits for the
    // player, noting the highlighted line first. A menu driven by the mouse waits for the
    // player while it shows the pointer, once it has cleared the event record or while it
    // watches the pointer move within its line.
    void play(std::vector<std::vector<Step>> groups, bool by_mouse = false) {
        seen.clear();
        hook_ = [this, groups, by_mouse, next = size_t{0}]() mutable {
            if (next == groups.size() || (by_mouse && !mouse_menu_waits())) {
                return;
            }
            seen.push_back(highlighted_line());
            give(backend, groups[next]);
            ++next;
        };
        backend.set_idle_hook(hook_);
    }
    // At the first wait: `look` at the screen, then give `steps` all at once.
    void at_first_wait(std::function<void()> look, std::vector<Step> steps, bool by_mouse = false) {
        play({steps}, by_mouse);
        std::function<void()> give_steps = std::move(hook_);
        backend.set_idle_hook([look, give_steps, by_mouse, looked = false]() mutable {
            if (!looked && (!by_mouse || mouse_menu_waits())) {
                look();
                looked = true;
            }
            give_steps();
        });
    }
    void play_keys(const std::vector<Step>& keys) {
        std::vector<std::vector<Step>> groups;
        for (const Step& step : keys) {
            groups.push_back({step});
        }
        play(groups);
    }

    uint8_t run_menu(const char* const* items, int8_t& choice, int16_t count,
                     uint8_t use_mouse = 0) {
        return popup_menu(items, choice, count, display.ink_colour, display.outline_colour,
                          use_mouse);
    }

    std::vector<int> seen;

private:
    static bool mouse_menu_waits() {
        if (!machine::mouse_pointer().visible) {
            return false;
        }
        if (mouse_event.condition == 0) {
            return true;
        }
        SeenMenu menu;
        int line = highlighted_line();
        return mouse_event.condition == 1 && menu_in(shoot(), menu) && line >= 0 &&
               (machine::mouse_pointer().y - menu.row_y(0)) / 10 == line;
    }

    std::function<void()> hook_;
};

TEST_F(PopupMenuTest, BoxFollowsTheFirstItemAndTheLineCount) {
    const char* const short_first[] = {"AB", "12345678", "C"};
    const char* const help_like[] = {"   OBJECT OF THE GAME IS    ",
                                     "1",
                                     "2",
                                     "3",
                                     "4",
                                     "5",
                                     "6",
                                     "7",
                                     "8",
                                     "9",
                                     "10",
                                     "11",
                                     "12",
                                     "13",
                                     "14"};
    const char* const seventeen[] = {"* IMAGES ", "A", "B", "C", "D", "E", "F", "G",       "H",
                                     "I",         "J", "K", "L", "M", "N", "O", "* MORE *"};
    const char* const one[] = {"AB"};
    struct Case {
        const char* letter;
        const char* const* items;
        int16_t count;
        Box box;
    };
    const Case cases[] = {
        {"V", four_items, 4, {273, 141, 367, 189}},   // 10 characters
        {"V", short_first, 3, {281, 146, 359, 184}},  // "AB" still makes 8
        {"V", help_like, 15, {201, 86, 439, 244}},    // 28 characters, 15 lines
        {"C", one, 1, {121, 81, 199, 99}},            // the smallest screen
        {"C", help_like, 15, {41, 11, 279, 169}},
        {"C", seventeen, 17, {117, 1, 203, 179}},  // the longest picture list
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.letter) + " " + c.items[0]);
        open_display(c.letter);
        Shot open_page;
        at_first_wait([&] { open_page = shoot(); }, {escape});
        int8_t choice = 0;
        EXPECT_EQ(run_menu(c.items, choice, c.count), menu_cancelled);
        ASSERT_FALSE(open_page.pixels.empty());

        const Box& b = c.box;
        auto at = [&](int x, int y) { return open_page.at(x, y); };
        int outside = 0, frame_wrong = 0, fill_wrong = 0;
        for (int y = 0; y <= display.screen_max_y; ++y) {
            for (int x = 0; x <= display.screen_max_x; ++x) {
                bool inside = x >= b.left && x <= b.right && y >= b.top && y <= b.bottom;
                if (!inside) {
                    outside += at(x, y) != backdrop;
                    continue;
                }
                int ring = std::min({x - b.left, b.right - x, y - b.top, b.bottom - y});
                if (ring == 0 || ring == 2) {
                    frame_wrong += at(x, y) != display.ink_colour;
                } else if (ring == 1 || ring == 3) {
                    fill_wrong += at(x, y) != 0;
                }
            }
        }
        EXPECT_EQ(outside, 0) << "pixels changed outside the box";
        EXPECT_EQ(frame_wrong, 0) << "double frame not in the ink colour";
        EXPECT_EQ(fill_wrong, 0) << "gap of the frame not in the fill colour";

        // Line 0 highlighted: 9 rows from its text origin, 8 characters and 2 pixels wide.
        int len = (b.right - b.left - 14) / 8;
        int strip_right = b.left + 6 + 8 * len + 2;
        EXPECT_EQ(at(b.left + 6, b.top + 6 + 8), display.ink_colour);  // bottom-left of the strip
        EXPECT_EQ(at(strip_right, b.top + 6), display.ink_colour);
        EXPECT_EQ(at(strip_right + 1, b.top + 6), 0);
        EXPECT_EQ(at(strip_right, b.top + 6 + 9), 0);
        EXPECT_EQ(at(b.left + 5, b.top + 6), 0);
        closegraph();
    }
}

TEST_F(PopupMenuTest, ItemsAreDrawnAsTheyAreNotAsFormats) {
    open_display("V");
    const char* const items[] = {"  100% %s %d  ", "%n%s%x 50%"};
    std::vector<uint8_t> open_page;
    at_first_wait([&] { open_page = shoot().pixels; }, {escape});
    int8_t choice = 0;
    run_menu(items, choice, 2);
    ASSERT_FALSE(open_page.empty());

    // The same lines drawn plainly on page 1 must match pixel for pixel.
    setactivepage(1);
    ASSERT_TRUE(std::find(open_page.begin(), open_page.end(), 15) != open_page.end());
    setfillstyle(SOLID_FILL, 0);
    bar(0, 0, display.screen_max_x, display.screen_max_y);
    setcolor(15);
    settextjustify(LEFT_TEXT, TOP_TEXT);
    int x1 = display.screen_max_x / 2 - (4 * 14 + 6);
    int y1 = display.screen_max_y / 2 - (5 * 2 + 2) - 11;
    for (int line = 0; line < 2; ++line) {
        outtextxy(static_cast<int16_t>(x1 + 6), static_cast<int16_t>(y1 + 6 + 10 * line),
                  items[line]);
    }
    int width = display.screen_max_x + 1;
    int differing = 0;
    for (int line = 0; line < 2; ++line) {
        for (int y = y1 + 6 + 10 * line; y < y1 + 6 + 10 * line + 8; ++y) {
            for (int x = x1 + 6; x < x1 + 6 + 8 * 14; ++x) {
                int shown = open_page[static_cast<size_t>(y) * width + x];
                // Line 0 is highlighted, so its pixels are complemented.
                int expected = getpixel(static_cast<int16_t>(x), static_cast<int16_t>(y));
                differing += shown != (line == 0 ? 15 - expected : expected);
            }
        }
    }
    EXPECT_EQ(differing, 0);
    setactivepage(0);
}

TEST_F(PopupMenuTest, ArrowsMoveTheHighlightAndWrapAround) {
    struct Case {
        const char* name;
        int8_t entry;
        std::vector<Step> keys;
        std::vector<int> highlighted;  // before each key
        uint8_t result;
    };
    const Case cases[] = {
        {"up on line 0", 0, {up, enter}, {0, 3}, 3},
        {"down on the last line", 3, {down, enter}, {3, 0}, 0},
        {"down twice", 1, {down, down, space}, {1, 2, 3}, 3},
        {"H and P carry the arrows' codes",
         0,
         {key('P'), key('P'), key('H'), enter},
         {0, 1, 2, 1},
         1},
    };
    open_display("V");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        play_keys(c.keys);
        int8_t choice = c.entry;
        EXPECT_EQ(run_menu(four_items, choice, 4), c.result);
        EXPECT_EQ(choice, static_cast<int8_t>(c.result));
        EXPECT_EQ(seen, c.highlighted);
    }
}

TEST_F(PopupMenuTest, RememberedChoiceBeyondTheMenuOpensOnLineZeroAndComesBackOnEscape) {
    open_display("V");
    for (int8_t entry : {int8_t{4}, int8_t{9}, int8_t{100}}) {
        SCOPED_TRACE(static_cast<int>(entry));
        play_keys({down, escape});
        int8_t choice = entry;
        EXPECT_EQ(run_menu(four_items, choice, 4), menu_cancelled);
        EXPECT_EQ(seen, (std::vector<int>{0, 1}));
        EXPECT_EQ(choice, entry);
    }
}

TEST_F(PopupMenuTest, OnlyEnterSpaceAndEscapeEndTheKeyboardMenu) {
    const std::vector<Step> others = {key('a'),   key('1'),   key(9),     key(8),
                                      key(0, 59), key(0, 71), key(0, 75), key(0, 77),
                                      key(0, 81), key('p'),   key(10),    key(0, 28)};
    struct Case {
        const char* name;
        Step last;
        uint8_t result;
        int8_t choice_after;
    };
    open_display("V");
    for (const Case& c : {Case{"Enter", enter, 2, 2}, Case{"space", space, 2, 2},
                          Case{"Esc", escape, menu_cancelled, 1}}) {
        SCOPED_TRACE(c.name);
        std::vector<Step> keys = {down};
        keys.insert(keys.end(), others.begin(), others.end());
        keys.push_back(c.last);
        play_keys(keys);
        int8_t choice = 1;
        EXPECT_EQ(run_menu(four_items, choice, 4), c.result);
        EXPECT_EQ(choice, c.choice_after);
        // Every other key left the menu open with the same line highlighted.
        ASSERT_EQ(seen.size(), keys.size());
        EXPECT_EQ(seen[0], 1);
        for (size_t i = 1; i < seen.size(); ++i) {
            EXPECT_EQ(seen[i], 2) << "before key " << i;
        }
        EXPECT_FALSE(kbhit());
    }
}

TEST_F(PopupMenuTest, OpensWithThePointerOnTheHighlightedLineInsideTheMenu) {
    for (const char* letter : {"V", "C"}) {
        SCOPED_TRACE(letter);
        open_display(letter);
        set_up_mouse();
        machine::PointerView at_open;
        // Far outside, where the menu's window holds the pointer; a right click cancels.
        at_first_wait([&] { at_open = machine::mouse_pointer(); },
                      {pointer(0, 0), pointer(0, 0, 2), pointer(0, 0)}, true);
        int8_t choice = 2;
        EXPECT_EQ(run_menu(four_items, choice, 4, 1), menu_cancelled);
        int x1 = display.screen_max_x / 2 - 46, x2 = display.screen_max_x / 2 + 48;
        int y1 = display.screen_max_y / 2 - 22 - 11;
        EXPECT_TRUE(at_open.visible);
        EXPECT_EQ(at_open.x, x2 - 6);
        EXPECT_EQ(at_open.y, y1 + 6 + 20 + 5);
        // The press and release happened at the window's top-left corner.
        EXPECT_EQ(mouse_event.x, (x1 + 6) * display.x_divisor);
        EXPECT_EQ(mouse_event.y, y1 + 6);
        EXPECT_EQ(choice, 2);
        EXPECT_FALSE(machine::mouse_pointer().visible);
        closegraph();
    }
}

TEST_F(PopupMenuTest, TheHighlightFollowsThePointerAndTheLeftReleasePicksItsLine) {
    open_display("V");
    set_up_mouse();
    const int x = 320;
    auto line_y = [](int line) { return 141 + 6 + 10 * line + 3; };
    play(
        {
            {pointer(x, line_y(1))},
            {pointer(x, line_y(1), 1)},      // left press: nothing
            {pointer(x, line_y(1) + 4, 1)},  // within the line: nothing redrawn
            {pointer(x, line_y(3), 1)},      // held down onto another line
            // Keys mean nothing here; they are gone once the mouse speaks.
            {key(0, 72), key(27), pointer(x, line_y(3), 0)},
        },
        true);
    int8_t choice = 0;
    EXPECT_EQ(run_menu(four_items, choice, 4, 1), 3);
    EXPECT_EQ(choice, 3);
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 1, 1, 3}));
    EXPECT_FALSE(kbhit());
}

// A click the program was too busy to watch, released just before the menu opened, belongs to
// the moment it happened: the menu waits for a click of its own.
TEST_F(PopupMenuTest, AClickReleasedJustBeforeTheMenuOpensPicksNothing) {
    open_display("V");
    set_up_mouse();
    const int x = 320;
    auto line_y = [](int line) { return 141 + 6 + 10 * line + 3; };
    machine::queue_pointer(x, line_y(3), 1);
    machine::clock_wait_us(40'000);
    machine::queue_pointer(x, line_y(3), 0);
    machine::clock_wait_us(105'000);
    play({{pointer(x, line_y(2))}, {pointer(x, line_y(2), 1)}, {pointer(x, line_y(2), 0)}}, true);
    int8_t choice = 0;
    EXPECT_EQ(run_menu(four_items, choice, 4, 1), 2);
    EXPECT_EQ(choice, 2);
}

TEST_F(PopupMenuTest, RightOrMiddleReleaseCancelsAndPressesDoNot) {
    open_display("V");
    set_up_mouse();
    const int x = 320, y = 141 + 6 + 10 * 2 + 3;
    for (uint16_t button : {uint16_t{2}, uint16_t{4}}) {
        SCOPED_TRACE(button);
        play({{pointer(x, y)}, {pointer(x, y, button)}, {pointer(x, y, 0)}}, true);
        int8_t choice = 1;
        EXPECT_EQ(run_menu(four_items, choice, 4, 1), menu_cancelled);
        EXPECT_EQ(choice, 1);
        // The highlight went to line 2 with the pointer; the press did not end the menu.
        EXPECT_EQ(seen, (std::vector<int>{1, 2, 2}));
    }
}

TEST_F(PopupMenuTest, LeavesScreenColourAndFillAsItFoundThem) {
    const uint8_t pattern[8] = {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81};
    struct Case {
        const char* name;
        uint8_t use_mouse;
        std::vector<std::vector<Step>> steps;
    };
    const Case cases[] = {
        {"keyboard pick", 0, {{down}, {enter}}},
        {"keyboard cancel", 0, {{escape}}},
        {"mouse pick", 1, {{pointer(320, 160)}, {pointer(320, 160, 1)}, {pointer(320, 160)}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open(("V"));
        if (c.use_mouse) {
            set_up_mouse();
        }
        // Every pixel value somewhere under the box, and settings nobody else uses.
        for (int y = 0; y <= display.screen_max_y; ++y) {
            for (int x = 0; x <= display.screen_max_x; ++x) {
                putpixel(static_cast<int16_t>(x), static_cast<int16_t>(y),
                         static_cast<int16_t>((x / 3 + y * 7) % 16));
            }
        }
        setcolor(9);
        setfillpattern(pattern, 5);
        std::vector<uint8_t> before = shoot().pixels;
        play(c.steps, c.use_mouse);
        int8_t choice = 0;
        run_menu(four_items, choice, 4, c.use_mouse);
        EXPECT_TRUE(shoot().pixels == before) << "screen differs after closing";
        EXPECT_EQ(getcolor(), 9);
        FillSettings fill;
        getfillsettings(&fill);
        EXPECT_EQ(fill.pattern, USER_FILL);
        EXPECT_EQ(fill.colour, 5);
        EXPECT_EQ(machine::image_alloc_live_count(), 0);
        closegraph();
    }
}

TEST_F(PopupMenuTest, WithTheMouseThePlayWindowAndMaskComeBack) {
    open_display("V");
    set_up_mouse();
    play({{pointer(320, 160)}, {pointer(320, 160, 1)}, {pointer(320, 160)}}, true);
    int8_t choice = 0;
    EXPECT_EQ(run_menu(four_items, choice, 4, 1), 1);
    backend.set_idle_hook(nullptr);

    // The pointer reaches the play window's far corner again, not the menu's.
    machine::mouse_driver_input(639, 349, 0);
    EXPECT_EQ(machine::mouse_pointer().x, 635);
    EXPECT_EQ(machine::mouse_pointer().y, 338);
    // Movement is no longer reported; buttons are.
    mouse_event.condition = 0;
    machine::mouse_driver_input(100, 100, 0);
    EXPECT_EQ(mouse_event.condition, 0);
    machine::mouse_driver_input(100, 100, 1);
    EXPECT_EQ(mouse_event.condition, left_pressed);
    EXPECT_FALSE(machine::mouse_pointer().visible);
}

TEST_F(PopupMenuTest, WithoutMemoryItSaysSoWaitsForAKeyAndKeepsNothing) {
    for (int successes : {0, 1}) {
        for (uint8_t use_mouse : {uint8_t{0}, uint8_t{1}}) {
            SCOPED_TRACE(std::to_string(successes) + " allocation(s) succeed, mouse " +
                         std::to_string(use_mouse));
            open_display("V");
            if (use_mouse) {
                set_up_mouse();
            }
            std::vector<uint8_t> before = shoot().pixels;
            machine::image_alloc_fail_after(successes);
            // A click first: only the key may end the wait.
            play({{pointer(300, 100), pointer(300, 100, 1), pointer(300, 100)}, {key('x')}});
            int8_t choice = 2;
            EXPECT_EQ(run_menu(four_items, choice, 4, use_mouse), menu_cancelled);
            machine::image_alloc_fail_after(-1);
            EXPECT_EQ(seen.size(), 2u);
            EXPECT_FALSE(kbhit());
            EXPECT_EQ(choice, 2);
            EXPECT_EQ(machine::image_alloc_live_count(), 0);

            // Nothing drawn above the status line, which reads the message and the key wait.
            std::vector<uint8_t> after = shoot().pixels;
            int width = display.screen_max_x + 1;
            int status_top = display.screen_max_y - 12;
            EXPECT_TRUE(
                std::equal(before.begin(), before.begin() + status_top * width, after.begin()));
            setactivepage(1);
            setfillstyle(SOLID_FILL, backdrop);
            bar(0, 0, display.screen_max_x, display.screen_max_y);
            setfillstyle(EMPTY_FILL, 0);
            show_status("NOT ENOUGH MEMORY FOR MENU PRESS ANY KEY TO CONTINUE", 0, 0);
            std::vector<uint8_t> wanted = shoot().pixels;
            setactivepage(0);
            EXPECT_TRUE(std::equal(after.begin() + status_top * width, after.end(),
                                   wanted.begin() + status_top * width))
                << "status line does not read the message with its key wait";
            closegraph();
        }
    }
}

}  // namespace
