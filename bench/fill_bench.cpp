// Flood fill speed on a 640 x 350 page: an empty screen, a maze of short lines, the regions of a
// bundled picture and a comb picture drawn whole; beside cv::floodFill when OpenCV is built in.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/display_setup.h"
#include "host/headless/headless_backend.h"
#include "machine/files.h"
#include "machine/graphics/adapter.h"
#include "machine/graphics/graphics.h"
#include "picture/grf_reader.h"
#include "picture/grf_writer.h"
#include "picture/renderer.h"
#include "state/display_metrics.h"
#include "support/comb_picture.h"

#ifdef VORLAN_BENCH_OPENCV
#include <opencv2/imgproc.hpp>
#endif

namespace {

namespace fs = std::filesystem;

constexpr int page_width = 640;
constexpr int page_height = 350;
constexpr uint8_t border = 0;
constexpr uint8_t open_pixel = 1;

struct Point {
    int x;
    int y;
};

// A page of border (0) and open (1) pixels and the seeds filled on it, each with the next
// colour of 2..15: every region stays one colour, so the pixels equal to a seed's are exactly
// the pixels that are not the border around it, and both fills find the same regions.
struct FillScene {
    std::vector<uint8_t> pixels;
    std::vector<Point> seeds;
};

FillScene empty_scene() {
    return FillScene{std::vector<uint8_t>(page_width * page_height, open_pixel), {{320, 175}}};
}

// Short horizontal and vertical strokes until a fifth of the page is ink; a seed every
// 64 x 50 pixels where it does not fall on ink.
FillScene maze_scene() {
    FillScene scene{std::vector<uint8_t>(page_width * page_height, open_pixel), {}};
    uint32_t state = 2024;
    auto next = [&state](uint32_t bound) {
        state = state * 1103515245u + 12345u;
        return (state >> 8) % bound;
    };
    size_t ink = 0;
    while (ink * 5 < scene.pixels.size()) {
        int x = static_cast<int>(next(page_width));
        int y = static_cast<int>(next(page_height));
        int length = 2 + static_cast<int>(next(7));
        bool across = next(2) == 0;
        for (int i = 0; i < length; ++i) {
            int px = across ? x + i : x;
            int py = across ? y : y + i;
            if (px < page_width && py < page_height) {
                uint8_t& pixel = scene.pixels[static_cast<size_t>(py) * page_width + px];
                ink += pixel != border;
                pixel = border;
            }
        }
    }
    for (int y = 25; y < page_height; y += 50) {
        for (int x = 32; x < page_width; x += 64) {
            if (scene.pixels[static_cast<size_t>(y) * page_width + x] != border) {
                scene.seeds.push_back({x, y});
            }
        }
    }
    return scene;
}

// The bundled picture's frame and outline as the game draws them on a 640 x 350 screen, and
// its seeds that do not fall on the outline.
FillScene picture_scene(const char* name) {
    FillScene scene{std::vector<uint8_t>(page_width * page_height, open_pixel), {}};
    auto plot = [&scene](int x, int y) {
        if (x >= 0 && x < page_width && y >= 0 && y < page_height) {
            scene.pixels[static_cast<size_t>(y) * page_width + x] = border;
        }
    };
    for (int x = 0; x < page_width; ++x) {
        plot(x, 0);
        plot(x, 337);
    }
    for (int y = 0; y <= 337; ++y) {
        plot(0, y);
        plot(page_width - 1, y);
    }
    const std::string path = (fs::path(VORLAN_SOURCE_DIR) / "pictures" / name).string();
    machine::FileReader file;
    if (!file.open(path.c_str())) {
        return scene;
    }
    GrfContents contents = read_grf_contents(file, name, plot);
    for (const FillSeed& seed : contents.seeds) {
        if (seed.x >= 0 && seed.x < page_width && seed.y >= 0 && seed.y < page_height &&
            scene.pixels[static_cast<size_t>(seed.y) * page_width + seed.x] != border) {
            scene.seeds.push_back({seed.x, seed.y});
        }
    }
    return scene;
}

void open_ega() {
    machine::reset_adapter();
    registerbgidriver(BuiltinDriver::ega_vga);
    int16_t driver = EGA;
    int16_t mode = EGAHI;
    initgraph(&driver, &mode, "");
}

uint8_t* active_page_pixels() {
    return machine::adapter.active;
}

void load_page(const FillScene& scene) {
    std::memcpy(active_page_pixels(), scene.pixels.data(), scene.pixels.size());
    machine::active_page_changed();
}

int next_colour(int& fills) {
    return 2 + fills++ % 14;
}

// Every fill searches its region afresh, as the first fill of a region after other drawing
// does: the page is marked as changed before each.
void fill_scene_with_ours(const FillScene& scene, int& fills) {
    for (const Point& seed : scene.seeds) {
        machine::active_page_changed();
        setfillstyle(SOLID_FILL, static_cast<int16_t>(next_colour(fills)));
        floodfill(static_cast<int16_t>(seed.x), static_cast<int16_t>(seed.y), border);
    }
}

void bench_ours(benchmark::State& state, const FillScene& scene) {
    open_ega();
    load_page(scene);
    int fills = 0;
    for (auto _ : state) {
        fill_scene_with_ours(scene, fills);
    }
    state.counters["seeds"] = static_cast<double>(scene.seeds.size());
    closegraph();
}

void BM_FloodFillEmptyScreen(benchmark::State& state) {
    bench_ours(state, empty_scene());
}
BENCHMARK(BM_FloodFillEmptyScreen)->Unit(benchmark::kMicrosecond);

void BM_FloodFillMaze(benchmark::State& state) {
    bench_ours(state, maze_scene());
}
BENCHMARK(BM_FloodFillMaze)->Unit(benchmark::kMicrosecond);

void BM_FloodFillPictureRegions(benchmark::State& state) {
    bench_ours(state, picture_scene("VORLAN.GRF"));
}
BENCHMARK(BM_FloodFillPictureRegions)->Unit(benchmark::kMicrosecond);

// The whole comb picture drawn on the E display, as the picture tool renders it.
void BM_DrawCombPicture(benchmark::State& state) {
    const fs::path directory = fs::temp_directory_path() / "vorlan-fill-bench";
    fs::create_directories(directory);
    const std::string path = (directory / "COMB.GRF").string();
    std::vector<uint8_t> bytes;
    std::string error;
    if (!encode_grf(comb_picture(), "COMB.GRF", bytes, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    {
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            state.SkipWithError("cannot write the comb picture");
            return;
        }
    }
    host::HeadlessBackend backend;
    machine::set_backend(&backend);
    display.reset();
    std::string program = "vorlan", argument = "E";
    char* argv[] = {program.data(), argument.data(), nullptr};
    display_setup(2, argv);
    // A picture file is bound to its bare name.
    const fs::path previous = fs::current_path();
    fs::current_path(directory);
    for (auto _ : state) {
        PictureOutcome outcome = render_picture(
            "COMB", "COMB.GRF", display.outline_colour, display.ink_colour, display.x_divisor,
            static_cast<uint8_t>(display.y_divisor), display.colour_scheme);
        if (outcome.mismatch_count != 0) {
            state.SkipWithError("the comb picture fails its integrity test");
            break;
        }
    }
    fs::current_path(previous);
    closegraph();
    machine::set_backend(nullptr);
    fs::remove_all(directory);
}
BENCHMARK(BM_DrawCombPicture)->Unit(benchmark::kMillisecond);

#ifdef VORLAN_BENCH_OPENCV

void fill_scene_with_opencv(cv::Mat& page, const FillScene& scene, int& fills) {
    for (const Point& seed : scene.seeds) {
        cv::floodFill(page, cv::Point(seed.x, seed.y), cv::Scalar(next_colour(fills)), nullptr,
                      cv::Scalar(0), cv::Scalar(0), 4);
    }
}

void bench_opencv(benchmark::State& state, const FillScene& scene) {
    // Both fills once from the same page must leave the same pixels, or the regions differ.
    open_ega();
    load_page(scene);
    int ours_fills = 0;
    fill_scene_with_ours(scene, ours_fills);
    std::vector<uint8_t> ours(active_page_pixels(), active_page_pixels() + scene.pixels.size());
    closegraph();

    std::vector<uint8_t> pixels = scene.pixels;
    cv::Mat page(page_height, page_width, CV_8UC1, pixels.data());
    int fills = 0;
    fill_scene_with_opencv(page, scene, fills);
    if (pixels != ours) {
        state.SkipWithError("the two fills found different regions");
        return;
    }
    for (auto _ : state) {
        fill_scene_with_opencv(page, scene, fills);
    }
    state.counters["seeds"] = static_cast<double>(scene.seeds.size());
}

void BM_OpenCvFloodFillEmptyScreen(benchmark::State& state) {
    bench_opencv(state, empty_scene());
}
BENCHMARK(BM_OpenCvFloodFillEmptyScreen)->Unit(benchmark::kMicrosecond);

void BM_OpenCvFloodFillMaze(benchmark::State& state) {
    bench_opencv(state, maze_scene());
}
BENCHMARK(BM_OpenCvFloodFillMaze)->Unit(benchmark::kMicrosecond);

void BM_OpenCvFloodFillPictureRegions(benchmark::State& state) {
    bench_opencv(state, picture_scene("VORLAN.GRF"));
}
BENCHMARK(BM_OpenCvFloodFillPictureRegions)->Unit(benchmark::kMicrosecond);

#endif

}  // namespace
