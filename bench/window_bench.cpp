// What a changed frame costs the window: the whole page made at the window's size, and the few
// rows a blinking cursor changes.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <vector>

#include "host/sdl/window_image.h"

namespace {

using host::PointerPlace;
using host::WindowImage;
using host::WindowRect;

constexpr int page_width = 640;
constexpr int page_height = 350;

struct Frame {
    std::vector<uint8_t> page;
    std::array<uint32_t, 16> rgb{};
    Frame() : page(static_cast<size_t>(page_width) * page_height) {
        for (size_t i = 0; i < page.size(); ++i) {
            page[i] = static_cast<uint8_t>((i * 7 + i / page_width) % 16);
        }
        for (size_t i = 0; i < rgb.size(); ++i) {
            rgb[i] = static_cast<uint32_t>(i * 0x111111);
        }
    }
};

// Window height as the argument; the window is 4:3.
void BM_WindowWholeFrame(benchmark::State& state) {
    int height = static_cast<int>(state.range(0));
    int width = height * 4 / 3;
    Frame frame;
    WindowImage image;
    image.set_layout(width, height, WindowRect{0, 0, width, height}, page_width, page_height);
    for (auto _ : state) {
        image.mark_all();
        benchmark::DoNotOptimize(image.redraw(frame.page.data(), frame.rgb, PointerPlace{}));
    }
}
BENCHMARK(BM_WindowWholeFrame)->Arg(480)->Arg(960)->Unit(benchmark::kMicrosecond);

// The cursor's outline: the two sides of a tile change, 82 rows of the page.
void BM_WindowCursorRows(benchmark::State& state) {
    int height = static_cast<int>(state.range(0));
    int width = height * 4 / 3;
    Frame frame;
    WindowImage image;
    image.set_layout(width, height, WindowRect{0, 0, width, height}, page_width, page_height);
    image.redraw(frame.page.data(), frame.rgb, PointerPlace{});
    for (auto _ : state) {
        for (int row = 84; row < 166; ++row) {
            image.mark_page_row(row);
        }
        benchmark::DoNotOptimize(image.redraw(frame.page.data(), frame.rgb, PointerPlace{}));
    }
}
BENCHMARK(BM_WindowCursorRows)->Arg(480)->Arg(960)->Unit(benchmark::kMicrosecond);

}  // namespace
