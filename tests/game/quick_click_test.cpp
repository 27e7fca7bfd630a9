// Clicks whose release the window system reports together with the next movement, played on
// the whole program: the menus and play must still act on the release.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "board/play.h"
#include "board/tile_grid.h"
#include "game/run.h"
#include "host/headless/headless_backend.h"
#include "machine/console.h"
#include "machine/graphics/graphics.h"
#include "machine/input_delivery.h"
#include "machine/keyboard.h"
#include "machine/mouse.h"
#include "machine/mouse_driver.h"
#include "state/display_metrics.h"
#include "state/game_state.h"
#include "support/menu_reader.h"
#include "support/temporary_directory.h"

namespace {

using machine::left_button;

// The player's turn: the program shows the pointer and waits for the mouse to speak.
bool mouse_waits() {
    return machine::mouse_pointer().visible && mouse_event.condition == 0 &&
           !machine::input_waiting();
}

// Whether the double frame of the menu of `len` characters and `count` lines is on the screen.
bool menu_shown(int len, int count) {
    return menu_highlight(len, count) != -2;
}

// The middle of line `line` of a menu of `count` lines, in screen pixels.
int line_y(int count, int line) {
    return display.screen_max_y / 2 - (5 * count + 2) - 11 + 6 + 10 * line + 4;
}

// The player's steps, each taken at the first wait where `ready` holds.
struct Step {
    std::function<bool()> ready;
    std::function<void(host::HeadlessBackend&)> act;
};

struct QuickClickTest : testing::Test {
    // Runs the whole program with the mouse on one bundled picture, taking `steps` in order
    // after the title screen; the picture chooser is the first mouse menu.
    int run(std::vector<Step> steps) {
        std::filesystem::copy_file(VORLAN_SOURCE_DIR "/pictures/VORLAN.GRF", "VORLAN.GRF");
        std::vector<Step> all = {{[] { return true; }, [](auto& b) { b.press_key(' '); }}};
        all.insert(all.end(), steps.begin(), steps.end());
        backend.set_stall_limit_us(20'000'000);
        backend.set_idle_hook([this, all, next = size_t{0}]() mutable {
            if (next < all.size() && all[next].ready()) {
                taken = next++;
                all[next - 1].act(backend);
            }
        });
        std::string program = "vorlan", letter = "V";
        char* argv[] = {program.data(), letter.data(), nullptr};
        return run_program(2, argv, backend);
    }

    // A press on line `line` of the menu of `count` lines, then at the next wait its release
    // there and a movement to line `to_line` in one report, as a hand that moves on at once
    // gives them.
    static std::vector<Step> click_line_and_move_on(std::function<bool()> where, int count,
                                                    int line, int to_line) {
        auto ready = [where] { return mouse_waits() && where(); };
        return {
            {ready, [=](auto& b) { b.move_mouse(320, line_y(count, line), left_button); }},
            {ready,
             [=](auto& b) {
                 b.move_mouse(320, line_y(count, line), 0);
                 b.move_mouse(320, line_y(count, to_line), 0);
             }},
        };
    }

    static std::vector<Step> pick_the_picture() {
        return click_line_and_move_on([] { return menu_shown(9, 2); }, 2, 1, 0);
    }

    TemporaryDirectory directory;
    host::HeadlessBackend backend;
    size_t taken = 0;
};

TEST_F(QuickClickTest, MainMenuPicksTheLineOfAReleaseFollowedAtOnceByAMove) {
    auto main_shown = [] { return menu_shown(10, 8); };
    auto quit_shown = [] { return menu_shown(26, 2); };
    // The picture, moving on to the line above; QUIT, moving on towards VIEW; then EXIT,
    // moving on towards "Continue".
    std::vector<Step> steps = pick_the_picture();
    for (Step& step : click_line_and_move_on(main_shown, 8, 7, 2)) {
        steps.push_back(step);
    }
    for (Step& step : click_line_and_move_on(quit_shown, 2, 1, 0)) {
        steps.push_back(step);
    }
    // The closing title screen waits for a key.
    steps.push_back({[] { return game.quit_requested == 1; }, [](auto& b) { b.press_key(' '); }});
    EXPECT_EQ(run(steps), 1);
    EXPECT_EQ(taken, steps.size());
    EXPECT_EQ(game.quit_requested, 1);
}

TEST_F(QuickClickTest, PlayPicksTheTileOfAReleaseFollowedAtOnceByAMove) {
    auto main_shown = [] { return menu_shown(10, 8); };
    auto no_menu = [] { return !menu_shown(10, 8); };
    auto tile_x = [](int col) { return col * board.game_tile_width + board.game_tile_width / 2; };
    auto tile_y = [](int row) { return row * board.game_tile_height + board.game_tile_height / 2; };
    // The picture; START; the input notice, whose key also stops the scramble and is read by
    // play.
    std::vector<Step> steps = pick_the_picture();
    for (Step& step : click_line_and_move_on(main_shown, 8, 0, 3)) {
        steps.push_back(step);
    }
    steps.push_back({mouse_waits, [](auto& b) { b.press_key(' '); }});
    bool picked_where_released = false;
    steps.push_back(
        {[no_menu] { return mouse_waits() && no_menu(); },
         [tile_x, tile_y](auto& b) { b.move_mouse(tile_x(1), tile_y(1), left_button); }});
    steps.push_back({[no_menu] { return mouse_waits() && no_menu(); },
                     [tile_x, tile_y](auto& b) {
                         b.move_mouse(tile_x(1), tile_y(1), 0);
                         b.move_mouse(tile_x(2), tile_y(2), 0);
                     }});
    steps.push_back({[no_menu] { return mouse_waits() && no_menu(); },
                     [&picked_where_released](auto&) {
                         picked_where_released = game.selection_pending == 1 &&
                                                 play.selected_col == 1 && play.selected_row == 1;
                         // Closing the window ends the run.
                         throw machine::ProgramExit{1};
                     }});
    EXPECT_EQ(run(steps), 1);
    EXPECT_EQ(taken, steps.size());
    EXPECT_TRUE(picked_where_released);
}

}  // namespace
