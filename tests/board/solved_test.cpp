// The solved check: the point it charges, the grade of every grid size at every boundary, the
// order of message, fanfare and grade, and a score that runs off the bottom of its range.
#include "board/solved.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "board_test_support.h"

namespace {

class SolvedTest : public BoardTest {
protected:
    // Checks a whole board with the score at `score` before the pick is charged, and reads
    // the grade written across the top.
    std::string grade_after_check(int16_t score) {
        game.score = score;
        game.game_over = 0;
        backend.key_when_waiting(' ');
        EXPECT_EQ(check_solved(), 1);
        Pixels screen = page_copy(0);
        for (const char* grade : {"A+ ", "A- ", "B+ ", "B- ", "C+ ", "C- ", "D+ ", "D- ", "Bad"}) {
            if (top_line_reads(screen, std::string("YOUR GRADE IS :") + grade)) {
                return grade;
            }
        }
        return "(none)";
    }
};

const char* const grades[9] = {"A+ ", "A- ", "B+ ", "B- ", "C+ ", "C- ", "D+ ", "D- ", "Bad"};

TEST_F(SolvedTest, GradeOfEveryGridSizeAtEveryBoundary) {
    struct Case {
        int16_t n;
        int16_t lowest[8];  // the lowest score of each grade from A+ to D-
    };
    const Case cases[] = {
        {3, {8, 7, 6, 5, 4, 3, 2, 1}},
        {4, {14, 12, 10, 8, 7, 5, 4, 2}},
        {6, {31, 26, 22, 18, 15, 11, 8, 4}},
        {7, {42, 35, 30, 25, 20, 15, 10, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.n) + " x " + std::to_string(c.n));
        new_game("E", c.n);
        game.sound_on = 0;
        lay_whole_board();
        // The check charges the pick first: a score of s + 1 is graded as s.
        EXPECT_EQ(grade_after_check(static_cast<int16_t>(3 * c.n * c.n + 1)), "A+ ");
        for (int g = 0; g < 8; ++g) {
            SCOPED_TRACE(c.lowest[g]);
            EXPECT_EQ(grade_after_check(static_cast<int16_t>(c.lowest[g] + 1)), grades[g]);
            EXPECT_EQ(game.score, c.lowest[g]);
            EXPECT_EQ(grade_after_check(c.lowest[g]), grades[g + 1]);
        }
        for (int16_t negative : {-1, -2, -500, -32767}) {
            EXPECT_EQ(grade_after_check(static_cast<int16_t>(negative + 1)), "Bad") << negative;
        }
        free_board_images();
        closegraph();
    }
}

TEST_F(SolvedTest, AScoreAtTheBottomOfItsRangeStaysThereAndIsBad) {
    new_game("E", 4);
    game.sound_on = 0;
    lay_whole_board();
    const int16_t lowest = std::numeric_limits<int16_t>::min();
    EXPECT_EQ(grade_after_check(lowest), "Bad");
    EXPECT_EQ(game.score, lowest);
    // An unsolved board charges its pick the same way.
    swap_tiles(0, 0, 0, 1, 0);
    EXPECT_EQ(check_solved(), 0);
    EXPECT_EQ(game.score, lowest);
}

TEST_F(SolvedTest, AnUnsolvedBoardCostsAPointAndNothingElse) {
    new_game("E", 4);
    lay_whole_board();
    swap_tiles(0, 3, 3, 2, 3);
    Pixels before = page_copy(0);
    size_t tones = backend.tones().size();
    EXPECT_EQ(check_solved(), 0);
    EXPECT_EQ(game.score, 47);
    EXPECT_EQ(game.game_over, 0);
    EXPECT_EQ(page_copy(0), before);
    EXPECT_EQ(backend.tones().size(), tones);
}

TEST_F(SolvedTest, MessageThenFanfareThenTheGradeThenTheWait) {
    struct Case {
        uint8_t use_mouse;
        const char* waiting;
    };
    const Case cases[] = {{0, "YOU GOT IT  PRESS ANY KEY TO CONTINUE"},
                          {1, "YOU GOT IT  PRESS ANY BUTTON TO CONTINUE"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.waiting);
        new_game("E", 4, c.use_mouse);
        lay_whole_board();
        game.score = 40;
        size_t first_tone = backend.tones().size();
        size_t first_frame = backend.frames().size();
        backend.set_recording(true);
        Pixels at_wait;
        backend.set_idle_hook([&] {
            at_wait = page_copy(0);
            backend.press_key(' ');
        });
        size_t first_announced = backend.announced().size();
        EXPECT_EQ(check_solved(), 1);
        backend.set_idle_hook(nullptr);
        backend.set_recording(false);
        // Read aloud in the order they appear, the grade included.
        const auto& announced = backend.announced();
        EXPECT_EQ(std::vector<std::string>(announced.begin() + static_cast<long>(first_announced),
                                           announced.end()),
                  (std::vector<std::string>{"YOU GOT IT ", "YOUR GRADE IS :A+ ", c.waiting}));
        EXPECT_EQ(game.game_over, 1);
        EXPECT_EQ(game.score, 39);

        ASSERT_FALSE(at_wait.empty());
        EXPECT_TRUE(status_reads(at_wait, c.waiting));
        EXPECT_TRUE(top_line_reads(at_wait, "YOUR GRADE IS :A+ "));

        // Nine sweeps of sixteen beeps, then the grade; the message was up before them.
        const auto& tones = backend.tones();
        ASSERT_EQ(tones.size() - first_tone, 9u * 16u * 2u);
        int64_t fanfare_start = tones[first_tone].time_us;
        int64_t fanfare_end = tones.back().time_us;
        EXPECT_EQ(fanfare_end - fanfare_start, 3 * 544000 - 2000);
        bool message_during_fanfare = false;
        int64_t grade_seen_us = -1;
        for (size_t f = first_frame; f < backend.frames().size(); ++f) {
            const auto& frame = backend.frames()[f];
            if (frame.time_us < fanfare_end && status_reads(frame.pixels, "YOU GOT IT ") &&
                !top_line_reads(frame.pixels, "YOUR GRADE IS :A+ ")) {
                message_during_fanfare = true;
            }
            if (grade_seen_us < 0 && top_line_reads(frame.pixels, "YOUR GRADE IS :A+ ")) {
                grade_seen_us = frame.time_us;
            }
        }
        EXPECT_TRUE(message_during_fanfare);
        EXPECT_GE(grade_seen_us, fanfare_end);
        // The text size is back to normal for whatever is drawn next.
        EXPECT_EQ(textheight("H"), 8);
        free_board_images();
        closegraph();
    }
}

TEST_F(SolvedTest, RepairingTheLastPairIsSolvedOnlyAtItsSecondPick) {
    new_game("E", 3);
    game.sound_on = 0;
    lay_whole_board();
    swap_tiles(0, 0, 1, 2, 2);
    game.cursor_col = 0;
    game.cursor_row = 1;
    pick_tile();
    EXPECT_EQ(check_solved(), 0);
    game.cursor_col = 2;
    game.cursor_row = 2;
    pick_tile();
    backend.key_when_waiting(' ');
    EXPECT_EQ(check_solved(), 1);
    EXPECT_EQ(game.score, 27 - 2);
}

TEST_F(SolvedTest, AFirstPickOnAWholeBoardEndsTheGameWithTheCrossStillDrawn) {
    new_game("E", 4);
    game.sound_on = 0;
    lay_whole_board();
    Pixels whole = page_copy(0);
    game.cursor_col = 2;
    game.cursor_row = 1;
    pick_tile();
    backend.key_when_waiting(' ');
    EXPECT_EQ(check_solved(), 1);
    EXPECT_EQ(game.selection_pending, 1);
    Pixels crossed = with_cross(whole, board.tile_grid[2][1]);
    const Tile& t = board.tile_grid[2][1];
    EXPECT_EQ(differing(page_copy(0), crossed, t.left, t.top, t.right, t.bottom), 0);
}

}  // namespace
