// The whole program played headless by a bot that reads the tile table and swaps pieces home:
// every level in turn through the real menus, the grade seen at the end of each game, and
// every board image given back.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "board_test_support.h"
#include "game/main_menu.h"
#include "machine/clock.h"
#include "machine/graphics/image_memory.h"
#include "support/headless_run.h"
#include "support/temporary_directory.h"

namespace {

constexpr uint8_t enter = 13, space = 32;
constexpr uint8_t home_key = 71, up = 72, pg_up = 73, left = 75, right = 77, end_key = 79,
                  down = 80, pg_down = 81;

// The grade a score earns, from the table of lowest scores.
std::string expected_grade(int n, int score) {
    static const std::vector<std::pair<int, std::vector<int>>> lowest = {
        {3, {8, 7, 6, 5, 4, 3, 2, 1}},
        {4, {14, 12, 10, 8, 7, 5, 4, 2}},
        {6, {31, 26, 22, 18, 15, 11, 8, 4}},
        {7, {42, 35, 30, 25, 20, 15, 10, 5}},
    };
    const char* grades[9] = {"A+ ", "A- ", "B+ ", "B- ", "C+ ", "C- ", "D+ ", "D- ", "Bad"};
    for (const auto& [size, scores] : lowest) {
        if (size == n) {
            for (int g = 0; g < 8; ++g) {
                if (score >= scores[g]) {
                    return grades[g];
                }
            }
        }
    }
    return grades[8];
}

// One menu to get through: where its highlight starts, how many lines, and the line to pick.
struct MenuIntent {
    std::function<int()> entry_line;
    int count;
    int target;
};

class Bot {
public:
    Bot(host::HeadlessBackend& backend, std::vector<int16_t> levels) : backend_(backend) {
        for (int16_t level : levels) {
            plan_.push_back({[] { return main_menu_choice; }, 8, 5});  // LEVEL
            plan_.push_back({[] { return level_choice; }, 4, level});
            plan_.push_back({[] { return main_menu_choice; }, 8, 0});  // START
        }
        plan_.push_back({[] { return main_menu_choice; }, 8, 7});  // QUIT
        plan_.push_back({[] { return 0; }, 2, 1});                 // EXIT TO DOS
    }

    // Called whenever the program tests the input with nothing scripted. Keys come no faster
    // than a quick player types, so that the loops that drain the keyboard come to an end.
    void act() {
        int64_t now = machine::clock_now_us();
        if (now - last_key_us_ < 20000) {
            return;
        }
        last_key_us_ = now;
        int live = machine::image_alloc_live_count();
        bool in_game = board.swap_buffer_a != nullptr;
        if (live > (in_game ? 4 : 0)) {
            answer_menu();
        } else if (!in_game) {
            // The title screen or the chooser's "NO GRF FILE": any key.
            if (game.quit_requested == 1) {
                ended_with_nothing_held = live == 0 && board.h_bar_image == nullptr &&
                                          board.v_bar_image == nullptr &&
                                          board.swap_buffer_b == nullptr;
            }
            backend_.press_key(space);
        } else if (game.game_over == 1) {
            see_the_end(live);
            backend_.press_key(space);
        } else {
            solve_step();
        }
    }

    struct Solved {
        int n;
        int score;
        bool message_seen;
        bool grade_seen;
        bool fanfare_heard;
        int images_live;
    };
    std::vector<Solved> solved;
    bool ended_with_nothing_held = false;
    bool plan_done() const { return plan_.empty(); }

private:
    void answer_menu() {
        if (plan_.empty()) {
            ADD_FAILURE() << "a menu opened that the plan does not know";
            backend_.press_key(27);
            return;
        }
        const MenuIntent& intent = plan_.front();
        if (!in_menu_) {
            in_menu_ = true;
            highlighted_ = intent.entry_line();
        }
        int downs = (intent.target - highlighted_ + intent.count) % intent.count;
        if (downs == 0) {
            backend_.press_key(enter);
            plan_.pop_front();
            in_menu_ = false;
        } else if (downs <= intent.count / 2) {
            backend_.press_key(0, down);
            highlighted_ = (highlighted_ + 1) % intent.count;
        } else {
            backend_.press_key(0, up);
            highlighted_ = (highlighted_ + intent.count - 1) % intent.count;
        }
    }

    void see_the_end(int live) {
        int n = board.game_cols;
        Pixels screen = page_copy(0);
        const auto& tones = backend_.tones();
        bool fanfare = tones.size() >= 288 && tones[tones.size() - 288].frequency == 200 &&
                       tones[tones.size() - 288 + 32].frequency == 500 &&
                       tones.back().frequency == 0;
        solved.push_back(
            Solved{n, game.score, status_reads(screen, "YOU GOT IT  PRESS ANY KEY TO CONTINUE"),
                   top_line_reads(screen, "YOUR GRADE IS :" + expected_grade(n, game.score)),
                   fanfare, live});
    }

    // Picks the first tile that shows the wrong piece, then the tile that shows its piece.
    void solve_step() {
        int n = board.game_cols;
        int wrong_col = -1, wrong_row = -1;
        for (int row = 0; row < n && wrong_col < 0; ++row) {
            for (int col = 0; col < n; ++col) {
                const Tile& t = board.tile_grid[col][row];
                if (t.current != t.home) {
                    wrong_col = col;
                    wrong_row = row;
                    break;
                }
            }
        }
        int to_col = wrong_col, to_row = wrong_row;
        if (game.selection_pending == 1) {
            bool pair_started_right =
                play.selected_col == wrong_col && play.selected_row == wrong_row;
            to_col = play.selected_col;
            to_row = play.selected_row;
            if (pair_started_right) {
                int16_t wanted = board.tile_grid[wrong_col][wrong_row].home;
                for (int row = 0; row < n; ++row) {
                    for (int col = 0; col < n; ++col) {
                        if (board.tile_grid[col][row].current == wanted) {
                            to_col = col;
                            to_row = row;
                        }
                    }
                }
            }
        } else if (wrong_col < 0) {
            to_col = game.cursor_col;  // whole already: any pick ends the game
            to_row = game.cursor_row;
        }
        int dx = (to_col > game.cursor_col) - (to_col < game.cursor_col);
        int dy = (to_row > game.cursor_row) - (to_row < game.cursor_row);
        static const uint8_t keys[3][3] = {
            {home_key, left, end_key}, {up, 0, down}, {pg_up, right, pg_down}};
        uint8_t scan = keys[dx + 1][dy + 1];
        if (scan == 0) {
            backend_.press_key(space);
        } else {
            backend_.press_key(0, scan);
        }
    }

    host::HeadlessBackend& backend_;
    std::deque<MenuIntent> plan_;
    bool in_menu_ = false;
    int64_t last_key_us_ = -1'000'000;
    int highlighted_ = 0;
};

TEST(WholeGame, ABotSolvesEveryLevelThreeTimesAndEveryImageIsGivenBack) {
    // No picture is found there, so every game is played on the title screen.
    TemporaryDirectory empty_directory;
    host::HeadlessBackend backend;
    backend.set_mouse_attached(false);
    play.reset();
    // KID'S, NOVICE, MEDIUM, EXPERT, three times over.
    const std::vector<int16_t> levels = {0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3};
    Bot bot(backend, levels);
    backend.set_idle_hook([&] { bot.act(); });
    RunResult result = run_headless(backend, {"E"});
    backend.set_mouse_attached(true);

    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.output, "");
    EXPECT_TRUE(bot.plan_done());
    EXPECT_TRUE(bot.ended_with_nothing_held);
    const int sizes[4] = {3, 4, 6, 7};
    ASSERT_EQ(bot.solved.size(), levels.size());
    for (size_t i = 0; i < levels.size(); ++i) {
        const auto& game_end = bot.solved[i];
        SCOPED_TRACE("game " + std::to_string(i + 1));
        EXPECT_EQ(game_end.n, sizes[levels[i]]);
        EXPECT_TRUE(game_end.message_seen);
        EXPECT_TRUE(game_end.grade_seen) << "score " << game_end.score;
        EXPECT_TRUE(game_end.fanfare_heard);
        // Only the four board images of the game in progress, never those of earlier games.
        EXPECT_EQ(game_end.images_live, 4);
        EXPECT_LT(game_end.score, 3 * game_end.n * game_end.n);
    }
    EXPECT_EQ(machine::image_alloc_live_count(), 0);
}

}  // namespace
