// The solved check and the grade.
#include "board/solved.h"

#include <cstdio>

#include "board/score.h"
#include "board/tile_grid.h"
#include "machine/announce.h"
#include "machine/graphics/graphics.h"
#include "state/display_metrics.h"
#include "state/game_state.h"
#include "ui/sound_effects.h"
#include "ui/status_line.h"

namespace {

// Best first; the points left are measured against the number of pieces.
constexpr double grade_thresholds[8] = {0.85, 0.7, 0.6, 0.5, 0.4, 0.3, 0.2, 0.1};
constexpr const char* grade_texts[9] = {"A+ ", "A- ", "B+ ", "B- ", "C+ ",
                                        "C- ", "D+ ", "D- ", "Bad"};

const char* grade_for(int16_t score, int16_t pieces) {
    for (int i = 0; i < 8; ++i) {
        if (score >= pieces * grade_thresholds[i]) {
            return grade_texts[i];
        }
    }
    return grade_texts[8];
}

bool board_whole() {
    for (int16_t row = 0; row < board.game_rows; ++row) {
        for (int16_t col = 0; col < board.game_cols; ++col) {
            const Tile& tile = board.tile_grid[col][row];
            if (tile.current != tile.home) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace

uint8_t check_solved() {
    // The pick that completes the picture has paid for itself before it is graded.
    take_point();
    if (!board_whole()) {
        return 0;
    }
    show_status("YOU GOT IT ", 0, 0);
    solved_fanfare(game.sound_on);
    game.game_over = 1;
    const char* grade =
        grade_for(game.score, static_cast<int16_t>(board.game_cols * board.game_rows));
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 2);
    char message[19];
    std::snprintf(message, sizeof message, "YOUR GRADE IS :%s", grade);
    bar(0, 0, display.screen_max_x, static_cast<int16_t>(2 * display.text_height));
    // Centred at the top: show_status left that justification in force.
    outtextxy(display.centre_x, 0, message);
    machine::announce_text(message);
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
    show_status("YOU GOT IT ", 1, game.use_mouse);
    return 1;
}
