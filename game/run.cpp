// One whole run of the program against a backend, from fresh state to its exit status.
#include "game/run.h"

#include "board/tile_grid.h"
#include "game/driver.h"
#include "game/main_menu.h"
#include "machine/clock.h"
#include "machine/console.h"
#include "machine/graphics/adapter.h"
#include "machine/graphics/graphics.h"
#include "machine/graphics/image_memory.h"
#include "machine/input_delivery.h"
#include "machine/key_buffer.h"
#include "machine/keyboard.h"
#include "machine/mouse.h"
#include "machine/mouse_driver.h"
#include "picture/chooser.h"
#include "state/display_metrics.h"
#include "state/game_state.h"

namespace {

void reset_state(double speed) {
    machine::reset_adapter();
    game.reset();
    display.reset();
    board.reset();
    main_menu_reset();
    chooser_reset();
    mouse_state_reset();
    machine::mouse_driver_power_on();
    machine::input_delivery_reset();
    machine::keyboard_reset();
    machine::clock_reset(speed);
    machine::image_alloc_release_all();
}

// Clears the state again on the way out, whatever way the run ended.
struct RunScope {
    machine::Backend& backend;
    ~RunScope() {
        closegraph();
        machine::image_alloc_release_all();
        machine::set_backend(nullptr);
    }
};

}  // namespace

int run_program(int argc, char** argv, machine::Backend& backend, double speed) {
    machine::set_backend(&backend);
    RunScope scope{backend};
    reset_state(speed);
    try {
        game_driver(argc, argv);
    } catch (const machine::ProgramExit& exit) {
        return exit.status;
    }
}
