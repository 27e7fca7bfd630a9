// The score of a game: one point less for every pick and every look at the whole picture.
#include "board/score.h"

#include <cstdint>
#include <limits>

#include "state/game_state.h"

void take_point() {
    if (game.score > std::numeric_limits<int16_t>::min()) {
        --game.score;
    }
}
