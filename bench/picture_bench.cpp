// How long a picture takes to draw on the E and C displays, and to make from a photograph.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "game/display_setup.h"
#include "grf_tool.h"
#include "host/headless/headless_backend.h"
#include "host/image_file.h"
#include "machine/graphics/graphics.h"
#include "picture/renderer.h"
#include "state/display_metrics.h"
#include "support/synthetic_photograph.h"

namespace {

namespace fs = std::filesystem;

// Sets the display up from the letter as the program's own argument would, then draws the bundled
// picture once per iteration from the pictures folder. The backend lives on this stack frame, so
// it is unset before the function returns.
void draw_bundled_picture(benchmark::State& state, char letter) {
    host::HeadlessBackend backend;
    machine::set_backend(&backend);
    display.reset();
    std::string program = "vorlan", argument(1, letter);
    char* argv[] = {program.data(), argument.data(), nullptr};
    display_setup(2, argv);
    const fs::path previous = fs::current_path();
    // The picture is opened by its bare name, so the working directory must be the pictures folder
    // while drawing and is restored afterwards.
    fs::current_path(fs::path(VORLAN_SOURCE_DIR) / "pictures");
    for (auto _ : state) {
        draw_picture("VORLAN", "VORLAN.GRF", display.outline_colour, display.ink_colour,
                     display.x_divisor, static_cast<uint8_t>(display.y_divisor),
                     display.colour_scheme);
    }
    fs::current_path(previous);
    closegraph();
    machine::set_backend(nullptr);
}

void BM_DrawPictureV(benchmark::State& state) {
    draw_bundled_picture(state, 'V');
}
BENCHMARK(BM_DrawPictureV)->Unit(benchmark::kMicrosecond);

void BM_DrawPictureE(benchmark::State& state) {
    draw_bundled_picture(state, 'E');
}
BENCHMARK(BM_DrawPictureE)->Unit(benchmark::kMicrosecond);

void BM_DrawPictureC(benchmark::State& state) {
    draw_bundled_picture(state, 'C');
}
BENCHMARK(BM_DrawPictureC)->Unit(benchmark::kMicrosecond);

// The photograph is written to a PNG once, outside the timed loop; each iteration then runs the
// whole make from that file to PHOTO.GRF.
void BM_MakeFromPhotograph(benchmark::State& state) {
    const fs::path directory = fs::temp_directory_path() / "vorlan-picture-bench";
    fs::create_directories(directory);
    const std::string source = (directory / "photo.png").string();
    const std::string out = (directory / "PHOTO.GRF").string();
    std::string error;
    if (!host::save_png(source.c_str(), synthetic_photograph(), error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    MakeOptions options;
    options.quiet = true;
    for (auto _ : state) {
        // A non-zero result ends the run with an error instead of timing a failing make.
        if (grf_make(source.c_str(), out.c_str(), options) != 0) {
            state.SkipWithError("make failed");
            break;
        }
    }
    fs::remove_all(directory);
}
BENCHMARK(BM_MakeFromPhotograph)->Unit(benchmark::kMillisecond);

}  // namespace
