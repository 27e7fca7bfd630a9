// Play: every key of the table, moves at the edges, the mouse with its pick in the free strip,
// the selection cross with its sounds, and the blinking outline that leaves no trace.
#include "board/play.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "board_test_support.h"
#include "game/main_menu.h"
#include "machine/graphics/image_memory.h"
#include "machine/key_buffer.h"
#include "machine/mouse_driver.h"
#include "machine/speaker.h"

namespace {

class PlayTest : public BoardTest {
protected:
    void start(const char* letter, int16_t n, uint8_t use_mouse = 0) {
        new_game(letter, n, use_mouse);
        lay_whole_board();
        backend.set_stall_limit_us(2'000'000);
    }
    void place_cursor(int col, int row) {
        game.cursor_col = static_cast<int16_t>(col);
        game.cursor_row = static_cast<int16_t>(row);
    }
    // One step for each code the key gives: two for an extended key.
    uint8_t steps_for_key(uint8_t ascii, uint8_t scan) {
        machine::keyboard_push(ascii, scan);
        uint8_t picked = 0;
        while (kbhit()) {
            picked = static_cast<uint8_t>(picked | play_step(main_menu));
        }
        return picked;
    }
    // The highest number of image buffers alive at any test of the input while `run` runs;
    // a menu opened meanwhile is answered with the key given.
    int most_images_while(const std::function<void()>& run, uint8_t ascii, uint8_t scan = 0) {
        int most = 0;
        backend.set_idle_hook([&] {
            int live = machine::image_alloc_live_count();
            most = std::max(most, live);
            // Only a menu is answered: play's own tests of the keyboard get nothing.
            if (live > 4) {
                backend.press_key(ascii, scan);
            }
        });
        run();
        backend.set_idle_hook(nullptr);
        return most;
    }
};

// The frequencies of the beeps heard from the `first` speaker event on.
std::vector<uint16_t> beeps_from(const host::HeadlessBackend& backend, size_t first) {
    std::vector<uint16_t> heard;
    for (size_t i = first; i < backend.tones().size(); ++i) {
        if (backend.tones()[i].frequency != 0) {
            heard.push_back(backend.tones()[i].frequency);
        }
    }
    return heard;
}

TEST_F(PlayTest, EveryMoveKeyOfTheTableAndTheCapitalsThatShareItsCodes) {
    struct Case {
        const char* name;
        uint8_t scan;
        char capital;
        int dx, dy;
    };
    const Case cases[] = {
        {"Home", 71, 'G', -1, -1}, {"Up", 72, 'H', 0, -1},    {"PgUp", 73, 'I', +1, -1},
        {"Left", 75, 'K', -1, 0},  {"Right", 77, 'M', +1, 0}, {"End", 79, 'O', -1, +1},
        {"Down", 80, 'P', 0, +1},  {"PgDn", 81, 'Q', +1, +1},
    };
    start("E", 4);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The extended key: its 0 does nothing, its scan code moves, one step each, and the
        // blink between the two draws nothing.
        place_cursor(1, 1);
        machine::keyboard_push(0, c.scan);
        EXPECT_EQ(play_step(main_menu), 0);
        EXPECT_EQ(game.cursor_col, 1);
        EXPECT_EQ(game.cursor_row, 1);
        uint64_t version = machine::adapter.page_version[0];
        blink_cursor();
        EXPECT_EQ(machine::adapter.page_version[0], version);
        EXPECT_EQ(play_step(main_menu), 0);
        EXPECT_EQ(game.cursor_col, 1 + c.dx);
        EXPECT_EQ(game.cursor_row, 1 + c.dy);
        EXPECT_FALSE(kbhit());

        place_cursor(1, 1);
        EXPECT_EQ(steps_for_key(static_cast<uint8_t>(c.capital), 0), 0);
        EXPECT_EQ(game.cursor_col, 1 + c.dx);
        EXPECT_EQ(game.cursor_row, 1 + c.dy);
    }
    // Codes outside the table do nothing; the small letters included.
    Pixels before = page_copy(0);
    for (char other : std::string("gkqx0aZ\t")) {
        place_cursor(2, 2);
        EXPECT_EQ(steps_for_key(static_cast<uint8_t>(other), 0), 0);
        EXPECT_EQ(game.cursor_col, 2);
        EXPECT_EQ(game.cursor_row, 2);
    }
    EXPECT_EQ(steps_for_key(0, 59), 0);  // F1
    EXPECT_EQ(game.score, 48);
    EXPECT_EQ(game.selection_pending, 0);
    EXPECT_EQ(page_copy(0), before);
}

TEST_F(PlayTest, EnterAndSpacePickVAndVViewEscOpensTheMenu) {
    start("E", 4);
    for (uint8_t key : {13, 32}) {
        place_cursor(2, 3);
        game.selection_pending = 0;
        EXPECT_EQ(steps_for_key(key, 0), 1) << int(key);
        EXPECT_EQ(game.selection_pending, 1);
        EXPECT_EQ(play.selected_col, 2);
        EXPECT_EQ(play.selected_row, 3);
        pick_tile();  // takes the cross away again
    }
    for (uint8_t key : {'V', 'v'}) {
        int16_t score = game.score;
        backend.key_when_waiting(27);  // ends the look at page 1
        EXPECT_EQ(steps_for_key(key, 0), 0);
        EXPECT_EQ(game.score, score - 1) << key;
        EXPECT_EQ(machine::visual_page(), 0);
    }
    // The menu has two image buffers of its own while it is open; Esc in it cancels.
    Pixels before = page_copy(0);
    int most = most_images_while([&] { EXPECT_EQ(steps_for_key(27, 0), 0); }, 27);
    EXPECT_EQ(most, 4 + 2);
    EXPECT_EQ(game.game_over, 0);
    EXPECT_EQ(page_copy(0), before);
}

TEST_F(PlayTest, AMoveOffTheGridIsDroppedOnThatAxisOnly) {
    struct Case {
        int col, row;
        uint8_t scan;
        int to_col, to_row;
    };
    const Case cases[] = {
        {0, 2, 75, 0, 2},  // Left at column 0
        {0, 2, 71, 0, 1},  // Home at column 0 still goes up
        {0, 0, 71, 0, 0},  // Home in the corner
        {3, 3, 81, 3, 3},  // PgDn in the bottom-right tile
        {3, 1, 81, 3, 2},  // PgDn at the right edge still goes down
        {2, 3, 81, 3, 3},  // PgDn on the bottom row still goes right
        {0, 0, 72, 0, 0},  // Up on row 0
        {2, 0, 73, 3, 0},  // PgUp on row 0 still goes right
        {1, 3, 79, 0, 3},  // End on the bottom row still goes left
        {0, 1, 79, 0, 2},  // End at column 0 still goes down
        {3, 2, 77, 3, 2},  // Right at the last column: no wrap
        {1, 3, 80, 1, 3},  // Down on the bottom row: no wrap
    };
    start("E", 4);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.col) + "," + std::to_string(c.row) + " scan " +
                     std::to_string(c.scan));
        place_cursor(c.col, c.row);
        steps_for_key(0, c.scan);
        EXPECT_EQ(game.cursor_col, c.to_col);
        EXPECT_EQ(game.cursor_row, c.to_row);
    }
}

TEST_F(PlayTest, PicksDrawTheCrossAndSwapWithTheirSounds) {
    start("E", 4);
    Pixels whole = page_copy(0);
    const Tile a = board.tile_grid[1][2];
    const Tile b = board.tile_grid[3][0];

    place_cursor(1, 2);
    size_t first_tone = backend.tones().size();
    pick_tile();
    EXPECT_EQ(game.selection_pending, 1);
    EXPECT_EQ(page_copy(0), with_cross(whole, a));
    EXPECT_EQ(beeps_from(backend, first_tone), (std::vector<uint16_t>{300, 250, 200}));

    place_cursor(3, 0);
    first_tone = backend.tones().size();
    pick_tile();
    EXPECT_EQ(game.selection_pending, 0);
    EXPECT_EQ(beeps_from(backend, first_tone), (std::vector<uint16_t>{150, 200, 250}));
    EXPECT_EQ(board.tile_grid[1][2].current, b.home);
    EXPECT_EQ(board.tile_grid[3][0].current, a.home);
    // No cross anywhere: the two tiles simply traded places.
    swap_tiles(0, 1, 2, 3, 0);
    EXPECT_EQ(page_copy(0), whole);

    // The same tile twice: the cross comes and goes, nothing moves, the swap sound plays.
    place_cursor(2, 2);
    pick_tile();
    first_tone = backend.tones().size();
    pick_tile();
    EXPECT_EQ(page_copy(0), whole);
    EXPECT_TRUE(board_whole());
    EXPECT_EQ(beeps_from(backend, first_tone), (std::vector<uint16_t>{150, 200, 250}));

    // Sound off: silent, and the 30 ms of the two chirps are not waited for.
    int64_t before = machine::clock_now_us();
    pick_tile();
    pick_tile();
    int64_t with_sound = machine::clock_now_us() - before;
    game.sound_on = 0;
    first_tone = backend.tones().size();
    before = machine::clock_now_us();
    pick_tile();
    pick_tile();
    EXPECT_EQ(backend.tones().size(), first_tone);
    EXPECT_NEAR(with_sound - (machine::clock_now_us() - before), 30000, 2);
}

TEST_F(PlayTest, MouseReleasePicksUnderThePointerAndTheFreeStripKeepsTheRow) {
    for (const char* letter : {"E", "C"}) {
        SCOPED_TRACE(letter);
        start(letter, 4, 1);
        Pixels whole = page_copy(0);
        int x_in_column_3 = 3 * board.tile_width + 5;
        int y_in_strip = grid_bottom() + 3;
        ASSERT_LE(y_in_strip, display.screen_max_y - 11);

        // A press only moves the cursor, to the tile under the pointer.
        place_cursor(1, 2);
        backend.mouse_when_waiting(2 * board.tile_width + 1, board.tile_height + 1,
                                   machine::left_button);
        EXPECT_EQ(play_step(main_menu), 0);
        EXPECT_EQ(game.cursor_col, 2);
        EXPECT_EQ(game.cursor_row, 1);
        EXPECT_EQ(game.selection_pending, 0);
        EXPECT_EQ(page_copy(0), whole);

        // Released in the free strip below the grid: the column follows, the row stays.
        backend.mouse_when_waiting(x_in_column_3, y_in_strip, 0);
        EXPECT_EQ(play_step(main_menu), 1);
        EXPECT_EQ(game.cursor_col, 3);
        EXPECT_EQ(game.cursor_row, 1);
        EXPECT_EQ(game.selection_pending, 1);
        EXPECT_EQ(play.selected_col, 3);
        EXPECT_EQ(play.selected_row, 1);
        EXPECT_EQ(page_copy(0), with_cross(whole, board.tile_grid[3][1]));
        EXPECT_FALSE(machine::mouse_pointer().visible);
        free_board_images();
        closegraph();
    }
}

TEST_F(PlayTest, MousePositionIsDividedUnsigned) {
    start("E", 4, 1);
    place_cursor(2, 0);
    // An event from the driver left of the screen: far right once read unsigned.
    backend.set_idle_hook([] { mouse_handler(left_pressed, 1, -5, 100); });
    play_step(main_menu);
    backend.set_idle_hook(nullptr);
    EXPECT_EQ(game.cursor_col, 2);
    EXPECT_EQ(game.cursor_row, 1);
}

// On a 320-wide display the pointer reaches x = 630 in mouse units, right of a 7 x 7 grid of
// 45-pixel tiles (ending at 315): that column is off the grid and only the row follows.
TEST_F(PlayTest, APointerRightOfTheGridOnAHalfWidthDisplayKeepsTheColumn) {
    start("C", 7, 1);
    ASSERT_EQ(board.tile_width, 45);
    place_cursor(3, 1);
    const int y_in_row_4 = 4 * board.tile_height + 2;
    for (int screen_x : {316, 319}) {
        SCOPED_TRACE(screen_x);
        backend.mouse_when_waiting(screen_x, y_in_row_4, machine::left_button);
        EXPECT_EQ(play_step(main_menu), 0);
        EXPECT_EQ(mouse_event.x, 630);
        EXPECT_EQ(game.cursor_col, 3);
        EXPECT_EQ(game.cursor_row, 4);
        backend.mouse_when_waiting(screen_x, y_in_row_4, 0);
        EXPECT_EQ(play_step(main_menu), 1);
        EXPECT_EQ(play.selected_col, 3);
        EXPECT_EQ(play.selected_row, 4);
        place_cursor(3, 1);
    }
}

// Esc in keyboard play opens the main menu; MOUSE -> MOUSE hands play to the mouse, and the
// same step goes on to wait for the mouse and act on its event.
TEST_F(PlayTest, AStepThatSwitchesToTheMouseInTheMenuActsOnAMouseEventAtOnce) {
    start("E", 4, 1);
    game.use_mouse = 0;
    place_cursor(0, 0);
    backend.key_when_waiting(27);
    for (int i = 0; i < 6; ++i) {
        backend.key_when_waiting(0, 80);  // down to MOUSE
    }
    backend.key_when_waiting(13);
    backend.key_when_waiting(0, 80);  // KEYBOARD -> MOUSE
    backend.key_when_waiting(13);
    // The main menu now follows the mouse: a right click leaves it.
    backend.mouse_when_waiting(320, 200, 0);
    backend.mouse_when_waiting(320, 200, machine::right_button);
    backend.mouse_when_waiting(320, 200, 0);
    const int x = 2 * board.tile_width + 3, y = 3 * board.tile_height + 3;
    backend.mouse_when_waiting(x, y, machine::left_button);
    EXPECT_EQ(play_step(main_menu), 0);
    EXPECT_EQ(game.use_mouse, 1);
    EXPECT_EQ(game.game_over, 0);
    EXPECT_EQ(game.cursor_col, 2);
    EXPECT_EQ(game.cursor_row, 3);
    // The release that follows picks in the next step.
    backend.mouse_when_waiting(x, y, 0);
    EXPECT_EQ(play_step(main_menu), 1);
    EXPECT_EQ(play.selected_col, 2);
    EXPECT_EQ(play.selected_row, 3);
}

TEST_F(PlayTest, MouseRightOpensTheMenuMiddleViewsAndKeysOtherThanVAreDropped) {
    start("E", 4, 1);
    Pixels whole = page_copy(0);
    place_cursor(0, 0);

    // Space, Enter and Esc are read and dropped; the wait they ended leaves no event.
    for (uint8_t key : {32, 13, 27}) {
        machine::keyboard_push(key, 0);
        EXPECT_EQ(play_step(main_menu), 0);
        EXPECT_FALSE(kbhit());
        EXPECT_EQ(game.selection_pending, 0);
    }
    EXPECT_EQ(game.score, 48);

    // V opens VIEW in mouse mode too; so does a middle release. A key ends each look.
    backend.set_idle_hook([&] {
        if (machine::visual_page() == 1) {
            backend.press_key(27);
        }
    });
    machine::keyboard_push('V', 0);
    play_step(main_menu);
    EXPECT_EQ(game.score, 47);
    machine::mouse_driver_input(10, 10, machine::middle_button);
    backend.mouse_when_waiting(10, 10, 0);
    play_step(main_menu);
    EXPECT_EQ(game.score, 46);
    EXPECT_EQ(game.selection_pending, 0);

    // A right release opens the main menu; a right click in it cancels it.
    machine::mouse_driver_input(10, 10, machine::right_button);
    backend.mouse_when_waiting(10, 10, 0);
    int most = 0;
    bool held = false;
    backend.set_idle_hook([&] {
        int live = machine::image_alloc_live_count();
        most = std::max(most, live);
        if (live > 4) {
            held = !held;
            backend.move_mouse(300, 150, held ? machine::right_button : 0);
        }
    });
    EXPECT_EQ(play_step(main_menu), 0);
    backend.set_idle_hook(nullptr);
    EXPECT_EQ(most, 4 + 2);
    EXPECT_EQ(game.game_over, 0);
    EXPECT_EQ(game.score, 46);
    EXPECT_EQ(differing(page_copy(0), whole, 0, 0, display.screen_max_x, display.screen_max_y - 13),
              0);
}

TEST_F(PlayTest, AClickThatEndsAViewOpenedByVIsActedOnInTheSameStep) {
    start("E", 4, 1);
    place_cursor(0, 0);
    int x = board.tile_width + 4, y = 2 * board.tile_height + 4;
    // The button goes down before the step; its release ends VIEW's look at page 1.
    machine::mouse_driver_input(x, y, machine::left_button);
    machine::keyboard_push('v', 0);
    backend.set_idle_hook([&] {
        if (machine::visual_page() == 1) {
            backend.move_mouse(x, y, 0);
        }
    });
    EXPECT_EQ(play_step(main_menu), 1);
    EXPECT_EQ(game.score, 47);
    EXPECT_EQ(game.selection_pending, 1);
    EXPECT_EQ(play.selected_col, 1);
    EXPECT_EQ(play.selected_row, 2);
}

TEST_F(PlayTest, BlinkLeavesTheScreenExactAfterEveryPass) {
    struct Case {
        const char* letter;
        int16_t n;
        int col, row;
    };
    // Inside the grid, and at the bottom-right where two edges fall on the free area.
    const Case cases[] = {{"E", 4, 1, 2}, {"E", 4, 3, 3}, {"C", 7, 6, 6}, {"F", 3, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.letter) + " " + std::to_string(c.n));
        start(c.letter, c.n);
        place_cursor(c.col, c.row);
        const Tile tile = board.tile_grid[c.col][c.row];
        Pixels before = page_copy(0);
        int passes = 0, unequal = 0;
        backend.set_idle_hook([&] {
            unequal += page_copy(0) != before;
            if (++passes == 2000) {
                backend.press_key(' ');
            }
        });
        backend.set_recording(true);
        size_t first_frame = backend.frames().size();
        blink_cursor();
        backend.set_recording(false);
        backend.set_idle_hook(nullptr);
        EXPECT_EQ(unequal, 0);
        EXPECT_EQ(page_copy(0), before);
        EXPECT_EQ(getch(), ' ');

        // It did blink: frames caught in the middle of a pass show the outline off, and
        // nothing outside the tile and its four edges ever changes.
        int blinking = 0, stray = 0;
        for (size_t f = first_frame; f < backend.frames().size(); ++f) {
            const Pixels& shown = backend.frames()[f].pixels;
            int changed_edges = 0;
            for (int y = 0; y <= display.screen_max_y; ++y) {
                for (int x = 0; x <= display.screen_max_x; ++x) {
                    if (pixel_at(shown, x, y) == pixel_at(before, x, y)) {
                        continue;
                    }
                    bool in_tile = x >= tile.left && x <= tile.left + board.tile_width &&
                                   y >= tile.top && y <= tile.top + board.tile_height;
                    bool on_edge = in_tile && (x == tile.left || y == tile.top ||
                                               x == tile.left + board.tile_width ||
                                               y == tile.top + board.tile_height);
                    changed_edges += on_edge;
                    stray += !in_tile;
                }
            }
            blinking += changed_edges > 0;
        }
        EXPECT_GT(blinking, 0) << backend.frames().size() - first_frame << " frames";
        EXPECT_EQ(stray, 0);
        free_board_images();
        closegraph();
    }
}

TEST_F(PlayTest, FlashShowsTheTileInvertedForAnInstant) {
    start("E", 4);
    place_cursor(2, 1);
    const Tile tile = board.tile_grid[2][1];
    Pixels before = page_copy(0);
    // The flash is shorter than a frame; started at each phase of the frame in turn, some
    // frame catches it.
    int inverted_frames = 0;
    for (int phase_ms = 0; phase_ms < 15; ++phase_ms) {
        delay(static_cast<uint16_t>(phase_ms));
        backend.set_recording(true);
        size_t first_frame = backend.frames().size();
        flash_tile();
        backend.set_recording(false);
        EXPECT_EQ(page_copy(0), before);
        for (size_t f = first_frame; f < backend.frames().size(); ++f) {
            const Pixels& shown = backend.frames()[f].pixels;
            int wrong = 0;
            for (int y = tile.top; y <= tile.bottom; ++y) {
                for (int x = tile.left; x <= tile.right; ++x) {
                    wrong += pixel_at(shown, x, y) != (~pixel_at(before, x, y) & 15);
                }
            }
            inverted_frames +=
                wrong == 0 && differing(shown, before, 0, tile.bottom + 1, display.screen_max_x,
                                        display.screen_max_y) == 0;
        }
    }
    EXPECT_GT(inverted_frames, 0);
}

TEST_F(PlayTest, BlinkDrawsNothingWithAKeyWaitingOrInMouseMode) {
    start("E", 4);
    uint64_t version = machine::adapter.page_version[0];
    machine::keyboard_push('x', 0);
    blink_cursor();
    EXPECT_EQ(machine::adapter.page_version[0], version);
    EXPECT_EQ(getch(), 'x');

    game.use_mouse = 1;
    blink_cursor();  // returns at once, with nothing waiting
    EXPECT_EQ(machine::adapter.page_version[0], version);
    EXPECT_FALSE(kbhit());
}

}  // namespace
