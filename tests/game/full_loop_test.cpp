// The whole program played headless from the title screen to the exit: picture chooser, main
// menu, a game, a level change in mid-game, VIEW from the menu, a solved game, and quitting.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "board/tile_grid.h"
#include "game/run.h"
#include "host/headless/headless_backend.h"
#include "machine/clock.h"
#include "machine/graphics/adapter.h"
#include "machine/graphics/graphics.h"
#include "machine/keyboard.h"
#include "picture/grf_format.h"
#include "picture/grf_writer.h"
#include "state/display_metrics.h"
#include "state/game_state.h"
#include "support/menu_reader.h"
#include "support/temporary_directory.h"

namespace {

constexpr uint8_t up = 72, left = 75, right = 77, down = 80;

// A framed box with a filled middle: something to cut into tiles.
void write_box_picture(const char* name) {
    GrfPicture picture;
    picture.outline = OutlineBitmap(640, 350);
    for (int x = 100; x < 540; ++x) {
        picture.outline.at(x, 60) = picture.outline.at(x, 280) = 1;
    }
    for (int y = 60; y <= 280; ++y) {
        picture.outline.at(100, y) = picture.outline.at(539, y) = 1;
    }
    std::copy(default_palette, default_palette + 16, picture.palette.begin());
    picture.label = "BOX";
    picture.seeds = {{320, 170, 4, 1, 1}, {20, 20, 1, 2, 2}};
    std::vector<uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(encode_grf(picture, name, bytes, error)) << error;
    std::ofstream(name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

constexpr int chooser_len = 9, main_len = 10, level_len = 10, quit_len = 26;

// The player: one step at each wait of the program, in order. A step looks at what the
// player would see and at the game state, and answers with a key; a step that returns false
// has not finished and is asked again at the next wait. A program waits for the player when
// the screen holds still from one test of the keyboard to the next; some steps answer sooner
// (an animation that runs while it waits, a scramble that a key stops).
class Player {
public:
    explicit Player(host::HeadlessBackend& backend) : backend_(backend) {}

    void then(const std::string& what, std::function<bool()> step, bool at_once = false) {
        steps_.push_back({what, std::move(step), at_once});
    }
    // Checks `look` once, then presses the keys one at a time at the following waits.
    void then_keys(const std::string& what, std::function<void()> look,
                   std::vector<std::pair<uint8_t, uint8_t>> keys, bool at_once = false) {
        for (size_t i = 0; i < keys.size(); ++i) {
            auto key = keys[i];
            std::function<void()> check = i == 0 ? look : nullptr;
            then(
                what,
                [this, key, check] {
                    if (check) {
                        check();
                    }
                    press(key.first, key.second);
                    return true;
                },
                at_once && i == 0);
        }
    }

    void operator()() {
        if (machine::clock_now_us() > 300'000'000) {
            throw std::runtime_error("still playing after 5 minutes at \"" +
                                     (next_ < steps_.size() ? steps_[next_].what : "the end") +
                                     "\"");
        }
        uint64_t screen = screen_hash();
        still_polls_ = screen == last_screen_ ? still_polls_ + 1 : 1;
        last_screen_ = screen;
        if (next_ == steps_.size()) {
            return;
        }
        const Step& step = steps_[next_];
        if (!step.at_once && still_polls_ < 3) {
            return;
        }
        bool failed_before = testing::Test::HasFailure();
        bool done = false;
        {
            SCOPED_TRACE("at \"" + step.what + "\"");
            done = step.act();
        }
        if (!failed_before && testing::Test::HasFailure()) {
            // Nothing after a wrong turn would mean anything.
            throw std::runtime_error("the game went astray at \"" + step.what + "\"");
        }
        if (done) {
            ++next_;
        }
    }
    size_t steps_done() const { return next_; }
    size_t step_count() const { return steps_.size(); }
    void press(uint8_t ascii, uint8_t scan = 0) {
        backend_.press_key(ascii, scan);
        still_polls_ = 0;
    }

private:
    struct Step {
        std::string what;
        std::function<bool()> act;
        bool at_once;
    };

    static uint64_t screen_hash() {
        const uint8_t* pixels = machine::page_pixels(machine::active_page());
        size_t size = static_cast<size_t>(display.screen_max_x + 1) * (display.screen_max_y + 1);
        uint64_t hash = 1469598103934665603ull;
        for (size_t i = 0; i < size; ++i) {
            hash = (hash ^ pixels[i]) * 1099511628211ull;
        }
        return hash ^ static_cast<uint64_t>(machine::visual_page());
    }

    host::HeadlessBackend& backend_;
    std::vector<Step> steps_;
    size_t next_ = 0;
    uint64_t last_screen_ = 0;
    int still_polls_ = 0;
};

// One key towards solving the board: the first tile out of place is picked, then the tile
// that shows its piece; the cursor is walked to each with the arrows.
void solving_key(Player& player) {
    int16_t n = board.grid_cols;
    int16_t want_col = -1, want_row = -1;
    for (int16_t row = 0; row < n && want_col < 0; ++row) {
        for (int16_t col = 0; col < n && want_col < 0; ++col) {
            const Tile& tile = board.tile_grid[col][row];
            if (tile.current == tile.home) {
                continue;
            }
            want_col = col;
            want_row = row;
            if (game.selection_pending == 1) {
                for (int16_t r = 0; r < n; ++r) {
                    for (int16_t c = 0; c < n; ++c) {
                        if (board.tile_grid[c][r].current == tile.home) {
                            want_col = c;
                            want_row = r;
                        }
                    }
                }
            }
        }
    }
    if (game.cursor_col < want_col) {
        player.press(0, right);
    } else if (game.cursor_col > want_col) {
        player.press(0, left);
    } else if (game.cursor_row < want_row) {
        player.press(0, down);
    } else if (game.cursor_row > want_row) {
        player.press(0, up);
    } else {
        player.press(' ');
    }
}

TEST(FullLoopTest, ChooserMenuGameLevelViewSolvedGameAndQuit) {
    // With two pages VIEW flips to the copy on page 1; with one it unscrambles the old grid.
    for (const char* letter : {"K", "P"}) {
        SCOPED_TRACE(letter);
        TemporaryDirectory directory;
        write_box_picture("BOX.GRF");
        host::HeadlessBackend backend;
        backend.set_mouse_attached(false);
        backend.set_stall_limit_us(20'000'000);
        Player player(backend);
        const std::pair<uint8_t, uint8_t> enter{13, 0}, space{' ', 0}, escape{27, 0}, key_up{0, up},
            key_down{0, down};
        auto no_menu = [] {
            EXPECT_EQ(menu_highlight(main_len, 8), -2);
            EXPECT_EQ(menu_highlight(chooser_len, 2), -2);
        };

        // The title screen animates while it waits; the first key ends it.
        player.then_keys("opening title screen", no_menu, {space}, true);
        player.then_keys("picture chooser", [] { EXPECT_EQ(menu_highlight(chooser_len, 2), 0); },
                         {key_down});
        player.then_keys("BOX highlighted", [] { EXPECT_EQ(menu_highlight(chooser_len, 2), 1); },
                         {enter});
        player.then_keys("main menu before the first game",
                         [] {
                             EXPECT_EQ(menu_highlight(main_len, 8), 0);
                             EXPECT_STREQ(game.picture_path, "BOX.GRF");
                             EXPECT_EQ(game.picture_loaded, 1);
                         },
                         {enter});
        player.then_keys("input notice of the first game",
                         [&] {
                             no_menu();
                             EXPECT_EQ(board.grid_cols, 4);
                             EXPECT_EQ(game.game_over, 0);
                         },
                         {space});
        player.then_keys("scramble", nullptr, {{'x', 0}}, true);
        player.then_keys("play", nullptr, {escape});
        player.then_keys("main menu in mid-game", [] { EXPECT_EQ(menu_highlight(main_len, 8), 0); },
                         {key_down, key_down, key_down, key_down, key_down, enter});
        player.then_keys("level menu", [] { EXPECT_EQ(menu_highlight(level_len, 4), 1); },
                         {key_up, enter});
        player.then_keys("main menu after KID'S",
                         [] {
                             EXPECT_EQ(menu_highlight(main_len, 8), 0);
                             EXPECT_EQ(board.grid_cols, 3);
                             EXPECT_EQ(game.game_over, 1);
                         },
                         {key_down, key_down, enter});
        player.then_keys("VIEW of the game in progress",
                         [] {
                             EXPECT_EQ(game.score, 3 * 16 - 1);
                             EXPECT_EQ(menu_highlight(main_len, 8), -2);
                         },
                         {space});
        player.then_keys("the next game at once, on the new grid",
                         [&] {
                             no_menu();
                             EXPECT_EQ(board.grid_cols, 3);
                             EXPECT_EQ(board.piece_count, 9);
                             EXPECT_EQ(game.score, 27);
                             EXPECT_EQ(game.game_over, 0);
                             EXPECT_EQ(game.new_picture, 0);
                         },
                         {space});
        player.then_keys("scramble of the second game", nullptr, {{'x', 0}}, true);
        player.then("solving", [&] {
            if (game.game_over == 1) {
                return true;
            }
            solving_key(player);
            return false;
        });
        player.then_keys("solved",
                         [] {
                             for (int16_t row = 0; row < 3; ++row) {
                                 for (int16_t col = 0; col < 3; ++col) {
                                     EXPECT_EQ(board.tile_grid[col][row].current,
                                               board.tile_grid[col][row].home);
                                 }
                             }
                             EXPECT_EQ(game.game_over, 1);
                         },
                         {space});
        player.then_keys("back at the chooser",
                         [] {
                             EXPECT_EQ(game.new_picture, 1);
                             EXPECT_EQ(menu_highlight(chooser_len, 2), 1);
                         },
                         {escape});
        player.then_keys("main menu, VIEW remembered",
                         [] { EXPECT_EQ(menu_highlight(main_len, 8), 2); },
                         {key_down, key_down, key_down, key_down, key_down, enter});
        player.then_keys("quit menu", [] { EXPECT_EQ(menu_highlight(quit_len, 2), 0); },
                         {key_down, enter});
        player.then_keys(
            "closing title screen",
            [&] {
                no_menu();
                EXPECT_EQ(game.quit_requested, 1);
            },
            {space}, true);
        backend.set_idle_hook([&] { player(); });

        // Not through run_headless: its capture of standard output would hide the checks'
        // messages when a wrong turn ends the run.
        std::string program = "vorlan", argument = letter;
        char* argv[] = {program.data(), argument.data(), nullptr};
        EXPECT_EQ(run_program(2, argv, backend), 1);
        EXPECT_EQ(player.steps_done(), player.step_count());
    }
}

}  // namespace
