// One whole run of the program against a backend, from fresh state to its exit status.
#include "game/run.h"

#include "board/tile_grid.h"
#include "game/driver.h"
#include "picture/chooser.h"
#include "machine/clock.h"
#include "machine/console.h"
#include "machine/graphics/adapter.h"
#include "machine/graphics/graphics.h"
#include "machine/graphics/image_memory.h"
#include "machine/keyboard.h"
#include "machine/mouse.h"
#include "machine/mouse_driver.h"
#include "state/display_metrics.h"
#include "state/game_state.h"
#include "game/main_menu.h"

namespace {

void reset_state(double speed) {
    platform::reset_adapter();
    game.reset();
    display.reset();
    board.reset();
    main_menu_reset();
    chooser_reset();
    mouse_state_reset();
    platform::mouse_driver_power_on();
    platform::keyboard_reset();
    platform::clock_reset(speed);
    platform::image_alloc_release_all();
}

// Clears the state again on the way out, whatever way the run ended.
struct RunScope {
    platform::Backend& backend;
    ~RunScope() {
        closegraph();
        platform::image_alloc_release_all();
        platform::set_backend(nullptr);
    }
};

}  // namespace

int run_program(int argc, char** argv, platform::Backend& backend, double speed) {
    platform::set_backend(&backend);
    RunScope scope{backend};
    reset_state(speed);
    try {
        game_driver(argc, argv);
    } catch (const platform::ProgramExit& exit) {
        return exit.status;
    }
}
