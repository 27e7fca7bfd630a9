// Setting up the mouse at start, unless the command line asks for the keyboard.
#include "game/mouse_setup.h"

#include <cctype>

#include "machine/graphics/graphics.h"
#include "machine/mouse.h"
#include "machine/mouse_driver.h"
#include "state/display_metrics.h"
#include "state/game_state.h"

namespace {

// BIOS modes the driver knows: 640 x 200 two colours, and 640 x 350 monochrome.
constexpr uint8_t bios_cga_high = 6;
constexpr uint8_t bios_mono_graphics = 15;

}  // namespace

void mouse_setup(int argc, char** argv) {
    if (argc > 1 && std::toupper(static_cast<unsigned char>(argv[1][0])) == 'K') {
        game.use_mouse = 0;
        return;
    }
    // The driver sizes its screen from the BIOS mode byte, which knows nothing of these
    // adapters' graphics modes; it holds a mode the driver knows only during the reset.
    uint8_t saved_mode = machine::bios_video_mode;
    if (display.graph_driver == HERCMONO || display.graph_driver == ATT400) {
        machine::bios_video_mode = bios_cga_high;
    } else if (display.graph_driver == MCGA && display.graph_mode == MCGAMED) {
        machine::bios_video_mode = bios_cga_high;
    } else if (display.graph_driver == MCGA && display.graph_mode == MCGAHI) {
        machine::bios_video_mode = bios_mono_graphics;
    }
    mouse_reset();
    if (mouse_status.status == 0) {
        game.use_mouse = 0;
    } else {
        game.use_mouse = 1;
        mouse_set_handler(play_event_mask, mouse_handler);
        mouse_set_window(false, 0, 0,
                         static_cast<int16_t>((display.screen_max_x - 4) * display.x_divisor),
                         static_cast<int16_t>(display.screen_max_y - 11));
    }
    machine::bios_video_mode = saved_mode;
}
