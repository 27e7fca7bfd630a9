// Placeholder until the menus land: the player quits at once.
#include "ui/main_menu.h"

#include "game/game_state.h"

void main_menu() {
    game.game_over = 1;
    game.quit_requested = 1;
}
