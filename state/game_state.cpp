// The game state and fatal errors.
#include "state/game_state.h"

#include "machine/console.h"
#include "machine/graphics/graphics.h"

GameState game;

// Assigning a value-initialised GameState sets every field to zero, the picture path included.
void GameState::reset() {
    *this = GameState{};
}

namespace {

const char* const fatal_messages[] = {
    "GRAPHICS ERROR\n",
    "OUT OF MEMORY ERROR\n",
    "INPUT FILE ERROR \n",
    "GRF INPUT FILE ERROR\n",
};

}  // namespace

void fatal_error(uint8_t code) {
    closegraph();
    // Masking with 3 keeps any code within the four messages: code 5, for example, prints the
    // out-of-memory one.
    machine::console_write(fatal_messages[code & 3]);
    machine::console_write("\n");
    machine::program_exit(1);
}
