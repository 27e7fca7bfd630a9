// Speed of the board's costliest moves: one tile swap, and one whole VIEW on a one-page display.
#include <benchmark/benchmark.h>

#include <string>

#include "board/play.h"
#include "board/scramble.h"
#include "board/tile_grid.h"
#include "board/view.h"
#include "game/display_setup.h"
#include "host/headless/headless_backend.h"
#include "machine/backend.h"
#include "machine/clock.h"
#include "machine/graphics/adapter.h"
#include "machine/graphics/graphics.h"
#include "machine/graphics/image_memory.h"
#include "machine/input_delivery.h"
#include "machine/key_buffer.h"
#include "machine/keyboard.h"
#include "machine/mouse.h"
#include "machine/mouse_driver.h"
#include "state/display_metrics.h"
#include "state/game_state.h"

namespace {

// A scrambled n x n keyboard game on the display of `letter`, over a picture of coloured
// blocks. The backend answers every wait with a key once `answer` is set.
struct BenchGame {
    host::HeadlessBackend backend;
    bool answer = true;

    BenchGame(const char* letter, int16_t n) {
        machine::set_backend(&backend);
        machine::reset_adapter();
        game.reset();
        display.reset();
        board.reset();
        play.reset();
        mouse_state_reset();
        machine::mouse_driver_power_on();
        machine::input_delivery_reset();
        machine::keyboard_reset();
        machine::clock_reset();
        std::string program = "vorlan", argument = letter;
        char* argv[] = {program.data(), argument.data(), nullptr};
        display_setup(2, argv);
        backend.set_idle_hook([this] {
            if (answer) {
                answer = false;
                backend.press_key(' ');
            }
        });
        set_grid_size(n);
        alloc_board_images();
        for (int16_t y = 0; y < 330; y += 10) {
            for (int16_t x = 0; x < 640; x += 10) {
                setfillstyle(SOLID_FILL, static_cast<int16_t>(1 + (x / 10 + y / 10 * 3) % 15));
                bar(x, y, static_cast<int16_t>(x + 9), static_cast<int16_t>(y + 9));
            }
        }
        setfillstyle(EMPTY_FILL, display.ink_colour);
        machine::keyboard_push(' ', 0);  // ends the notice
        machine::keyboard_push(' ', 0);  // stops the scramble
        lay_and_scramble();
        while (kbhit()) {
            getch();
        }
    }
    ~BenchGame() {
        free_board_images();
        closegraph();
        machine::image_alloc_release_all();
        machine::set_backend(nullptr);
    }
};

void report_virtual_time(benchmark::State& state, int64_t start_us) {
    state.counters["virtual_ms"] = static_cast<double>(machine::clock_now_us() - start_us) /
                                   1000.0 / static_cast<double>(state.iterations());
}

// Two tiles of a 4 x 4 board on the 640 x 350 EGA screen trade places.
void BM_SwapTile4x4(benchmark::State& state) {
    BenchGame bench("E", 4);
    int64_t start = machine::clock_now_us();
    for (auto _ : state) {
        swap_tiles(0, 0, 0, 3, 3);
    }
    report_virtual_time(state, start);
}
BENCHMARK(BM_SwapTile4x4);

// VIEW on a one-page display: every piece home, a key, every piece back, half a second.
void BM_ViewOnePage(benchmark::State& state) {
    BenchGame bench("F", static_cast<int16_t>(state.range(0)));
    int64_t start = machine::clock_now_us();
    for (auto _ : state) {
        bench.answer = true;
        view_picture();
    }
    report_virtual_time(state, start);
}
BENCHMARK(BM_ViewOnePage)->Arg(4)->Arg(7)->Unit(benchmark::kMicrosecond);

}  // namespace
