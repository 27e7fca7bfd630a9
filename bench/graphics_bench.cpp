// Speed of the emulated adapter's busiest operations, in pixels per second.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "machine/graphics/adapter.h"
#include "machine/graphics/graphics.h"

namespace {

void open_ega() {
    machine::reset_adapter();
    registerbgidriver(BuiltinDriver::ega_vga);
    int16_t driver = EGA;
    int16_t mode = EGAHI;
    initgraph(&driver, &mode, "");
}

void count_pixels(benchmark::State& state, int64_t pixels_per_iteration) {
    state.counters["pixels"] =
        benchmark::Counter(static_cast<double>(pixels_per_iteration * state.iterations()),
                           benchmark::Counter::kIsRate);
}

// One tile of a 4 x 4 board on a 640 x 350 screen, the unit of every swap.
void BM_PutTile(benchmark::State& state) {
    open_ega();
    setfillstyle(SOLID_FILL, 9);
    bar(0, 0, 158, 82);
    std::vector<uint8_t> tile(imagesize(0, 0, 158, 82));
    getimage(0, 0, 158, 82, tile.data());
    int16_t x = 0;
    for (auto _ : state) {
        putimage(x, 100, tile.data(), COPY_PUT);
        x = static_cast<int16_t>((x + 159) % 636);
    }
    count_pixels(state, 159 * 83);
    closegraph();
}
BENCHMARK(BM_PutTile);

void BM_GetTile(benchmark::State& state) {
    open_ega();
    std::vector<uint8_t> tile(imagesize(0, 0, 158, 82));
    for (auto _ : state) {
        getimage(159, 83, 317, 165, tile.data());
        benchmark::DoNotOptimize(tile.data());
    }
    count_pixels(state, 159 * 83);
    closegraph();
}
BENCHMARK(BM_GetTile);

// A picture's largest fill: the whole screen with a two-colour pattern.
void BM_FloodFillScreen(benchmark::State& state) {
    open_ega();
    const uint8_t checkerboard[8] = {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55};
    setfillpattern(checkerboard, 14);
    for (auto _ : state) {
        floodfill(320, 175, 15);
    }
    count_pixels(state, 640 * 350);
    closegraph();
}
BENCHMARK(BM_FloodFillScreen);

void BM_LineAcrossScreen(benchmark::State& state) {
    open_ega();
    int16_t y = 0;
    for (auto _ : state) {
        line(0, y, 639, static_cast<int16_t>(349 - y));
        y = static_cast<int16_t>((y + 1) % 350);
    }
    count_pixels(state, 640);
    closegraph();
}
BENCHMARK(BM_LineAcrossScreen);

// The outline renderer reads and writes one pixel at a time.
void BM_GetAndPutPixel(benchmark::State& state) {
    open_ega();
    int16_t x = 0;
    for (auto _ : state) {
        if (getpixel(x, 100) != 0) {
            putpixel(x, 100, 0);
        } else {
            putpixel(x, 100, 15);
        }
        x = static_cast<int16_t>((x + 1) % 640);
    }
    count_pixels(state, 1);
    closegraph();
}
BENCHMARK(BM_GetAndPutPixel);

}  // namespace
