// VIEW: the page flip on two-page displays, the sweeps home and back on one-page displays, the
// cross carried along, its point, its half second and drained keys, and nothing between games.
#include "board/view.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "board_test_support.h"
#include "machine/key_buffer.h"
#include "machine/mouse_driver.h"

namespace {

// Adds to BoardTest a game left with a pick pending, a reading of the tile table, and the home of
// the picked piece, so that each test can compare the board before and after view_picture.
class ViewTest : public BoardTest {
protected:
    // A scrambled board with a pending pick on tile (1, 1); `whole` gets the unscrambled one.
    void scrambled_game_with_a_pick(const char* letter, int16_t n, uint8_t use_mouse,
                                    Pixels& whole) {
        new_game(letter, n, use_mouse);
        lay_whole_board();
        // Copied before the swaps, so `whole` is the solved picture that the views are checked
        // against.
        whole = page_copy(0);
        swap_at_random(99, 40, n);
        // If the random swaps happened to leave the board solved, the comparisons with `whole`
        // would prove nothing.
        ASSERT_FALSE(board_whole());
        game.cursor_col = 1;
        game.cursor_row = 1;
        game.sound_on = 0;
        // With the cursor on (1, 1) this leaves a selection pending, which the tests later require
        // to survive the view.
        pick_tile();
    }
    // Reads the piece on each tile row by row, with columns inside each row, so a 4 by 4 board
    // gives 16 entries; equal vectors mean no piece moved.
    std::vector<int16_t> arrangement() const {
        std::vector<int16_t> current;
        for (int16_t row = 0; row < board.game_rows; ++row) {
            for (int16_t col = 0; col < board.game_cols; ++col) {
                current.push_back(board.tile_grid[col][row].current);
            }
        }
        return current;
    }
    // The home of what tile (1, 1) shows now.
    static const Tile& home_of_picked() {
        int16_t piece = board.tile_grid[1][1].current;
        // Piece p belongs at column p % game_rows and row p / game_rows; with 4 rows, piece 6
        // belongs at tile_grid[2][1].
        return board.tile_grid[piece % board.game_rows][piece / board.game_rows];
    }
};

// 349 is the last screen row for E and F, so this is 337; the board comparisons stop one row above
// it, so a change of status text does not count.
const int16_t status_top = 349 - 12;  // E and F: the status line's first row

// With no board images, either before any game or after a game's images are freed, view_picture
// must leave score, page 0, clock and keyboard untouched.
TEST_F(ViewTest, BeforeAnyGameAndBetweenGamesItDoesNothingAndCostsNothing) {
    for (const char* letter : {"E", "F"}) {
        SCOPED_TRACE(letter);
        open(letter);
        set_grid_size(4);
        game.score = 48;
        for (int pass = 0; pass < 2; ++pass) {
            // Allocating and then freeing the images leaves the state that an ended game would
            // leave.
            if (pass == 1) {  // a game came and went
                alloc_board_images();
                free_board_images();
            }
            // A key queued in advance must still be waiting afterwards, so nothing was drained.
            machine::keyboard_push('x', 0);
            // An unchanged version shows that nothing was drawn on page 0.
            uint64_t version = machine::adapter.page_version[0];
            int64_t now = machine::clock_now_us();
            view_picture();
            EXPECT_EQ(game.score, 48);
            EXPECT_EQ(machine::adapter.page_version[0], version);
            EXPECT_EQ(machine::clock_now_us(), now);
            EXPECT_EQ(getch(), 'x');
        }
        closegraph();
    }
}

TEST_F(ViewTest, TwoPagesShowPageOneAndLeaveTheBoardWithItsCrossAlone) {
    Pixels whole;
    scrambled_game_with_a_pick("E", 4, 0, whole);
    Pixels page_1 = page_copy(1);
    Pixels before = page_copy(0);
    std::vector<int16_t> current = arrangement();
    bool looked = false;
    // The hook runs whenever the program waits for input; `looked` makes the checks and the key
    // press happen only on the first wait.
    backend.set_idle_hook([&] {
        if (looked) {
            return;
        }
        looked = true;
        EXPECT_EQ(machine::visual_page(), 1);
        EXPECT_EQ(machine::active_page(), 1);
        EXPECT_EQ(page_copy(1), page_1);
        EXPECT_TRUE(status_reads(page_copy(1), "Press any key/button to start"));
        EXPECT_EQ(differing(page_copy(1), whole, 0, 0, grid_right(), grid_bottom()), 0);
        // An extended key with scan code 72 ends the view.
        backend.press_key(0, 72);
        // Pressed during the half second after: drained too.
        backend.key_at(machine::clock_now_us() + 200000, 'q');
    });
    int64_t start = machine::clock_now_us();
    view_picture();
    backend.set_idle_hook(nullptr);
    EXPECT_TRUE(looked);
    // The view lasts at least half a second, 500000 µs, even when the key comes at once.
    EXPECT_GE(machine::clock_now_us() - start, 500000);
    EXPECT_FALSE(kbhit());
    // The score starts at 48, which is 3·n·n for n = 4, and one look costs 1.
    EXPECT_EQ(game.score, 47);
    EXPECT_EQ(machine::visual_page(), 0);
    EXPECT_EQ(machine::active_page(), 0);
    Pixels after = page_copy(0);
    // Above the status line, page 0 is exactly as it was, so the flip to page 1 never drew on it.
    EXPECT_EQ(differing(after, before, 0, 0, 639, status_top - 1), 0);
    EXPECT_TRUE(status_reads(after, "KEYBOARD: Use Arrows, V, SpaceBar, <ESC>"));
    EXPECT_EQ(arrangement(), current);
    EXPECT_EQ(game.selection_pending, 1);
}

// On a one-page display the pieces are swept home on page 0 itself, shown, and swept back when a
// key comes.
TEST_F(ViewTest, OnePageSweepsEveryPieceHomeWithItsCrossAndBack) {
    for (int16_t n : {4, 7}) {
        SCOPED_TRACE(n);
        Pixels whole;
        scrambled_game_with_a_pick("F", n, 0, whole);
        ASSERT_EQ(display.two_pages, 0);
        Pixels before = page_copy(0);
        std::vector<int16_t> current = arrangement();
        // The cross follows the picked piece home, so the solved picture is expected with a cross
        // on that piece's home tile.
        Pixels expected_whole = with_cross(whole, home_of_picked());
        bool looked = false;
        backend.set_idle_hook([&] {
            if (looked) {
                return;
            }
            looked = true;
            Pixels shown = page_copy(0);
            // While the key is awaited, the tile table itself is solved, not only the picture.
            EXPECT_TRUE(board_whole());
            EXPECT_EQ(differing(shown, expected_whole, 0, 0, 639, status_top - 1), 0);
            EXPECT_TRUE(status_reads(shown, "Press any key/button to start"));
            EXPECT_EQ(machine::visual_page(), 0);
            backend.press_key(' ');
        });
        view_picture();
        backend.set_idle_hook(nullptr);
        EXPECT_TRUE(looked);
        // 3·n·n − 1: 47 for n = 4 and 146 for n = 7.
        EXPECT_EQ(game.score, 3 * n * n - 1);
        Pixels after = page_copy(0);
        EXPECT_EQ(differing(after, before, 0, 0, 639, status_top - 1), 0);
        EXPECT_TRUE(status_reads(after, "KEYBOARD: Use Arrows, V, SpaceBar, <ESC>"));
        EXPECT_EQ(arrangement(), current);
        EXPECT_FALSE(kbhit());
        // Images and graphics are released so that the next size starts from a fresh open.
        free_board_images();
        closegraph();
    }
}

TEST_F(ViewTest, AClickEndsItAndStaysForPlayToSee) {
    for (const char* letter : {"E", "F"}) {
        SCOPED_TRACE(letter);
        Pixels whole;
        scrambled_game_with_a_pick(letter, 3, 1, whole);
        // The hook keeps its own `pressed` flag, so the right button goes down only once.
        backend.set_idle_hook([&, pressed = false]() mutable {
            if (!pressed) {
                pressed = true;
                backend.move_mouse(50, 50, machine::right_button);
            }
        });
        view_picture();
        backend.set_idle_hook(nullptr);
        // The click that ends the view is left in mouse_event so that the play loop sees it too.
        EXPECT_EQ(mouse_event.condition, right_pressed);
        EXPECT_TRUE(status_reads(page_copy(0), "MOUSE: Use Left button,V, Right for MENU"));
        // Releases the button so the next letter's game does not start with it held.
        machine::mouse_driver_input(50, 50, 0);
        free_board_images();
        closegraph();
    }
}

// The level menu can change the grid size while the shown game still runs; the view must go by
// that game's own rows and columns.
TEST_F(ViewTest, AfterALevelChangeItKeepsToTheGameOnTheScreen) {
    for (const char* letter : {"F", "E"}) {
        SCOPED_TRACE(letter);
        Pixels whole;
        scrambled_game_with_a_pick(letter, 4, 0, whole);
        Pixels before = page_copy(0);
        std::vector<int16_t> current = arrangement();
        // A tile outside the 4 by 4 game, kept to prove the view never touched it.
        Tile beyond = board.tile_grid[5][5];
        Pixels expected_whole = with_cross(whole, home_of_picked());
        set_grid_size(7);  // the level menu, before the game it ends has gone
        bool whole_seen = false, answered = false;
        backend.set_idle_hook([&] {
            if (answered) {
                return;
            }
            answered = true;
            whole_seen = differing(page_copy(0), expected_whole, 0, 0, 639, status_top - 1) == 0;
            backend.press_key(' ');
        });
        view_picture();
        backend.set_idle_hook(nullptr);
        // Only a one-page display draws the solved board on page 0; a two-page display shows page
        // 1 and leaves page 0 alone.
        EXPECT_EQ(whole_seen, display.two_pages == 0);
        EXPECT_EQ(differing(page_copy(0), before, 0, 0, 639, status_top - 1), 0);
        EXPECT_EQ(arrangement(), current);
        EXPECT_EQ(board.grid_cols, 7);
        // Compared byte for byte, so that no field of the outside tile may change.
        EXPECT_EQ(std::memcmp(&board.tile_grid[5][5], &beyond, sizeof beyond), 0);
        free_board_images();
        closegraph();
    }
}

}  // namespace
