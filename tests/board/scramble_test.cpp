// The start of a game: the input-mode notice over the whole picture, the tiles and their grid
// lines, the copy on page 1, and the scramble with its minimum and what stops it.
#include "board/scramble.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "board_test_support.h"
#include "machine/key_buffer.h"
#include "machine/mouse_driver.h"

namespace {

class ScrambleTest : public BoardTest {
protected:
    // Counts the calls of the idle hook, which come at every test of the keyboard or the
    // mouse with nothing scripted, and lets the test act at a given one.
    void on_idle(std::function<void(int)> act) {
        backend.set_idle_hook([this, act] { act(++idle_calls); });
    }
    int idle_calls = 0;

    // The number of swaps the scramble made: it draws two random numbers a swap.
    static constexpr uint16_t seed = 4242;
    static int swaps_made() { return random_draws_since(seed) / 2; }
};

// Every tile's rectangle and piece number by the rule, and each piece shown by one tile.
void expect_tile_records() {
    std::vector<int> shown;
    for (int16_t row = 0; row < board.grid_rows; ++row) {
        for (int16_t col = 0; col < board.grid_cols; ++col) {
            const Tile& t = board.tile_grid[col][row];
            EXPECT_EQ(t.left, col * board.tile_width);
            EXPECT_EQ(t.top, row * board.tile_height);
            EXPECT_EQ(t.right, t.left + board.tile_width - 1);
            EXPECT_EQ(t.bottom, t.top + board.tile_height - 1);
            EXPECT_EQ(t.home, row * board.grid_rows + col);
            shown.push_back(t.current);
        }
    }
    std::sort(shown.begin(), shown.end());
    for (int i = 0; i < board.piece_count; ++i) {
        EXPECT_EQ(shown[i], i);
    }
}

// The grid area is the picture with a dashed line along every tile's top row and left column.
int pixels_off_the_laid_picture(const Pixels& screen, const Pixels& picture) {
    int wrong = 0;
    for (int y = 0; y <= board.grid_rows * board.tile_height - 1; ++y) {
        for (int x = 0; x <= board.grid_cols * board.tile_width - 1; ++x) {
            int in_x = x % board.tile_width;
            int in_y = y % board.tile_height;
            int expected = pixel_at(picture, x, y);
            if (in_y == 0) {
                expected = in_x % 8 < 5 ? display.ink_colour : 0;
            } else if (in_x == 0) {
                expected = in_y % 8 < 5 ? display.ink_colour : 0;
            }
            wrong += pixel_at(screen, x, y) != expected;
        }
    }
    return wrong;
}

TEST_F(ScrambleTest, NoticeWaitsOverTheWholePictureThenTheGridIsLaidAndScrambled) {
    struct Case {
        uint8_t use_mouse;
        const char* notice;
        const char* instructions;
    };
    const Case cases[] = {
        {0, "KEYBOARD:  PRESS ANY KEY TO CONTINUE", "KEYBOARD: Use Arrows, V, SpaceBar, <ESC>"},
        {1, "MOUSE:  PRESS ANY BUTTON TO CONTINUE", "MOUSE: Use Left button,V, Right for MENU"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.notice);
        idle_calls = 0;
        new_game("E", 4, c.use_mouse);
        Pixels picture = page_copy(0);
        on_idle([&](int call) {
            if (call == 1) {
                Pixels now = page_copy(0);
                EXPECT_TRUE(status_reads(now, c.notice));
                EXPECT_EQ(
                    differing(now, picture, 0, 0, display.screen_max_x, display.screen_max_y - 13),
                    0);
                backend.press_key(' ');
            } else {
                backend.press_key('x');  // stops the scramble
            }
        });
        lay_and_scramble();
        backend.set_idle_hook(nullptr);
        ASSERT_GE(idle_calls, 1);
        Pixels scrambled = page_copy(0);
        EXPECT_TRUE(status_reads(scrambled, c.instructions));
        EXPECT_FALSE(board_whole());
        expect_tile_records();
        EXPECT_EQ(machine::active_page(), 0);
        EXPECT_EQ(machine::visual_page(), 0);

        put_every_piece_home();
        EXPECT_EQ(pixels_off_the_laid_picture(page_copy(0), picture), 0);
        while (kbhit()) {
            getch();
        }
        free_board_images();
        closegraph();
    }
}

TEST_F(ScrambleTest, TwoPageDisplaysKeepTheWholeBoardOnPageOne) {
    new_game("E", 6);
    setactivepage(1);
    cleardevice();
    setactivepage(0);
    lay_whole_board();
    Pixels page_0 = page_copy(0);
    Pixels page_1 = page_copy(1);
    EXPECT_EQ(differing(page_0, page_1, 0, 0, grid_right(), grid_bottom()), 0);
    EXPECT_TRUE(status_reads(page_1, "Press any key/button to start"));
    // Nothing else is drawn there.
    EXPECT_EQ(std::count(page_1.begin() + (grid_bottom() + 1) * 640,
                         page_1.begin() + (display.screen_max_y - 12) * 640, 0),
              (display.screen_max_y - 12 - grid_bottom() - 1) * 640);

    // A one-page display leaves page 1 alone.
    free_board_images();
    closegraph();
    new_game("F", 6);
    ASSERT_EQ(display.two_pages, 0);
    setactivepage(1);
    setfillstyle(SOLID_FILL, 3);
    bar(0, 0, 639, 349);
    setfillstyle(EMPTY_FILL, 15);
    setactivepage(0);
    Pixels before = page_copy(1);
    lay_whole_board();
    EXPECT_EQ(page_copy(1), before);
}

TEST_F(ScrambleTest, AKeyAlreadyWaitingStopsItRightAtTheMinimum) {
    for (int16_t n : {3, 7}) {
        for (uint8_t use_mouse : {0, 1}) {
            SCOPED_TRACE(std::to_string(n) + (use_mouse ? " mouse" : " keyboard"));
            new_game("E", n, use_mouse);
            // In keyboard mode the notice reads the first key; in mouse mode it leaves it.
            machine::keyboard_push(' ', 0);
            if (use_mouse == 0) {
                machine::keyboard_push(0, 72);
            }
            random_seed(seed);
            lay_and_scramble();
            EXPECT_EQ(swaps_made(), 2 * n * n);  // 18 and 98
            // Left for the first play step.
            ASSERT_TRUE(kbhit());
            if (use_mouse == 0) {
                EXPECT_EQ(getch(), 0);
                EXPECT_EQ(getch(), 72);
            } else {
                EXPECT_EQ(getch(), ' ');
            }
            EXPECT_FALSE(kbhit());
            free_board_images();
            closegraph();
        }
    }
}

TEST_F(ScrambleTest, PromptsAtTheMinimumAndRunsOnUntilAKey) {
    new_game("E", 4);
    Pixels at_prompt;
    on_idle([&](int call) {
        if (call == 1) {
            backend.press_key(13);  // ends the notice
        } else if (call == 2) {
            at_prompt = page_copy(0);
        } else if (call == 40) {
            backend.press_key('v');
        }
    });
    random_seed(seed);
    lay_and_scramble();
    // The first test comes after swap 32, the fortieth call after swap 32 + 38.
    EXPECT_EQ(swaps_made(), 32 + 38);
    ASSERT_FALSE(at_prompt.empty());
    EXPECT_TRUE(status_reads(at_prompt, "SCRAMBLING.. press any key to start"));
    EXPECT_EQ(getch(), 'v');
}

TEST_F(ScrambleTest, InMouseModeOnlyAnEventFromTheScrambleOnStopsIt) {
    new_game("E", 4, 1);
    Pixels at_prompt;
    // A press ends the notice; its condition must not stop the scramble.
    backend.mouse_when_waiting(100, 100, machine::left_button);
    int scramble_tests = 0;
    on_idle([&](int) {
        if (++scramble_tests == 1) {
            at_prompt = page_copy(0);
        } else if (scramble_tests == 11) {
            backend.move_mouse(100, 100, 0);  // the release
        }
    });
    random_seed(seed);
    lay_and_scramble();
    // Two tests a swap, the condition first: the eleventh is the first of swap 37.
    EXPECT_EQ(swaps_made(), 37);
    EXPECT_EQ(mouse_event.condition, left_released);
    EXPECT_FALSE(kbhit());
    ASSERT_FALSE(at_prompt.empty());
    EXPECT_TRUE(status_reads(at_prompt, "SCRAMBLING.. press any button to start"));
}

// The click that ends the notice is over before the record is cleared for the scramble on
// displays that copy the board to page 1 first: its release must not stop the scramble. (A
// release after the clear is a new event that does; see the test above.)
TEST_F(ScrambleTest, TheReleaseOfTheNoticeClickNeverStopsTheScrambleOnTwoPageDisplays) {
    struct Case {
        const char* letter;
        int64_t release_after_us;
    };
    const Case cases[] = {
        {"V", 20'000},  {"V", 100'000}, {"V", 250'000}, {"E", 40'000},
        {"E", 250'000}, {"H", 40'000},  {"H", 250'000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.letter << ", released after " << c.release_after_us / 1000 << " ms");
        new_game(c.letter, 4, 1);
        const int minimum = 2 * board.piece_count;
        bool pressed = false;
        int scramble_tests = 0;
        Pixels at_prompt;
        on_idle([&](int) {
            if (!pressed) {
                pressed = true;
                backend.move_mouse(100, 100, machine::left_button);
                backend.mouse_at(machine::clock_now_us() + c.release_after_us, 100, 100, 0);
                return;
            }
            if (++scramble_tests == 1) {
                at_prompt = page_copy(0);
            } else if (scramble_tests == 40) {
                backend.move_mouse(100, 100, machine::left_button);  // the player's own click
            }
        });
        random_seed(seed);
        lay_and_scramble();
        EXPECT_GT(swaps_made(), minimum);
        EXPECT_EQ(mouse_event.condition, left_pressed);
        ASSERT_FALSE(at_prompt.empty());
        EXPECT_TRUE(status_reads(at_prompt, "SCRAMBLING.. press any button to start"));
        backend.set_idle_hook(nullptr);
        idle_calls = 0;
    }
}

}  // namespace
