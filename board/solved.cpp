// Placeholder until the solved check lands: every board counts as solved.
#include "board/solved.h"

#include "game/game_state.h"

uint8_t check_solved() {
    game.game_over = 1;
    return 1;
}
