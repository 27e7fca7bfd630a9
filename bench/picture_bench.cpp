// How long a picture takes to draw on the E and C displays, and to make from a photograph.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "game/display_metrics.h"
#include "game/display_setup.h"
#include "picture/renderer.h"
#include "platform/graphics/graphics.h"
#include "platform/headless/headless_backend.h"
#include "platform/image_file.h"

#include "grf_tool.h"

namespace {

namespace fs = std::filesystem;

void draw_bundled_picture(benchmark::State& state, char letter) {
    platform::HeadlessBackend backend;
    platform::set_backend(&backend);
    display.reset();
    std::string program = "vorlan", argument(1, letter);
    char* argv[] = {program.data(), argument.data(), nullptr};
    display_setup(2, argv);
    const fs::path previous = fs::current_path();
    fs::current_path(fs::path(VORLAN_SOURCE_DIR) / "pictures");
    for (auto _ : state) {
        draw_picture("VORLAN", "VORLAN.GRF", display.outline_colour, display.ink_colour,
                     display.x_divisor, static_cast<uint8_t>(display.y_divisor),
                     display.colour_scheme);
    }
    fs::current_path(previous);
    closegraph();
    platform::set_backend(nullptr);
}

void BM_DrawPictureE(benchmark::State& state) {
    draw_bundled_picture(state, 'E');
}
BENCHMARK(BM_DrawPictureE)->Unit(benchmark::kMicrosecond);

void BM_DrawPictureC(benchmark::State& state) {
    draw_bundled_picture(state, 'C');
}
BENCHMARK(BM_DrawPictureC)->Unit(benchmark::kMicrosecond);

// A 640 x 480 photograph-like scene: smooth gradients, soft shapes and grain.
platform::RgbImage photograph() {
    platform::RgbImage image;
    image.width = 640;
    image.height = 480;
    image.rgb.resize(640 * 480 * 3);
    uint32_t noise = 99;
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) {
            double r = 70 + y * 0.3, g = 120 + y * 0.2, b = 210 - y * 0.05;
            double hill = 280 - 50 * std::sin(x / 90.0) - 20 * std::cos(x / 31.0);
            if (y > hill) {
                r = 60 + x * 0.05, g = 140 - (y - hill) * 0.2, b = 50;
            }
            for (int k = 0; k < 6; ++k) {
                if (std::hypot(x - 80 - 95 * k, y - 390 + 15 * (k % 2)) < 28 + 4 * k) {
                    r = 150 + 15 * k, g = 60, b = 40 + 20 * k;
                }
            }
            noise = noise * 1103515245 + 12345;
            double grain = static_cast<double>(noise >> 16 & 15) - 8;
            uint8_t* pixel = &image.rgb[(static_cast<size_t>(y) * 640 + x) * 3];
            pixel[0] = static_cast<uint8_t>(std::clamp(r + grain, 0.0, 255.0));
            pixel[1] = static_cast<uint8_t>(std::clamp(g + grain, 0.0, 255.0));
            pixel[2] = static_cast<uint8_t>(std::clamp(b + grain, 0.0, 255.0));
        }
    }
    return image;
}

void BM_MakeFromPhotograph(benchmark::State& state) {
    const fs::path directory = fs::temp_directory_path() / "vorlan-picture-bench";
    fs::create_directories(directory);
    const std::string source = (directory / "photo.png").string();
    const std::string out = (directory / "PHOTO.GRF").string();
    std::string error;
    if (!platform::save_png(source.c_str(), photograph(), error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    MakeOptions options;
    options.quiet = true;
    for (auto _ : state) {
        if (grf_make(source.c_str(), out.c_str(), options) != 0) {
            state.SkipWithError("make failed");
            break;
        }
    }
    fs::remove_all(directory);
}
BENCHMARK(BM_MakeFromPhotograph)->Unit(benchmark::kMillisecond);

}  // namespace
