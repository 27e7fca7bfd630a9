// One whole run of the program against a backend, from fresh state to its exit status.
#include "game/run.h"

#include "board/tile_grid.h"
#include "game/driver.h"
#include "picture/chooser.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/graphics/adapter.h"
#include "platform/graphics/graphics.h"
#include "platform/graphics/image_memory.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/mouse_driver.h"
#include "state/display_metrics.h"
#include "state/game_state.h"
#include "ui/main_menu.h"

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
