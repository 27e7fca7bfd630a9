// Placeholder until the mouse lands: play is by keyboard.
#include "game/mouse_setup.h"

#include "game/game_state.h"

void mouse_setup(int, char**) {
    game.use_mouse = 0;
}
