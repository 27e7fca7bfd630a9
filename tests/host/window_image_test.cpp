// The window's pixels made from the page: sharp, even rows, the screen's colours inside black
// bars, the pointer over the image, and rows made again only where something changed, with
// the same result as making every row.
#include "host/sdl/window_image.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

using host::axis_taps;
using host::AxisTap;
using host::PointerPlace;
using host::WindowImage;
using host::WindowRect;

struct Size {
    int source;
    int target;
};

TEST(AxisTaps, BlendOnlyNeighboursAtMostOnceBetweenTwoRows) {
    for (Size size : {Size{350, 480}, Size{350, 960}, Size{200, 480}, Size{640, 480},
                      Size{480, 1080}, Size{350, 120}}) {
        std::vector<AxisTap> taps = axis_taps(size.source, size.target);
        ASSERT_EQ(taps.size(), static_cast<size_t>(size.target));
        int blended = 0;
        for (size_t i = 0; i < taps.size(); ++i) {
            const AxisTap& tap = taps[i];
            ASSERT_GE(tap.first, 0);
            ASSERT_LT(tap.second, size.source);
            ASSERT_LT(tap.weight, 256u);
            if (tap.weight == 0) {
                EXPECT_EQ(tap.first, tap.second);
            } else {
                EXPECT_EQ(tap.second, tap.first + 1) << size.source << "->" << size.target;
                ++blended;
            }
            if (i > 0) {
                EXPECT_GE(tap.first, taps[i - 1].first);
            }
        }
        // Sharp: a soft row only where two screen rows meet, never a smear across a row.
        EXPECT_LT(blended, size.source) << size.source << "->" << size.target;
    }
}

TEST(AxisTaps, WholeMultiplesAreExactCopies) {
    for (Size size : {Size{640, 640}, Size{640, 1280}, Size{350, 1050}, Size{200, 1000}}) {
        std::vector<AxisTap> taps = axis_taps(size.source, size.target);
        int factor = size.target / size.source;
        for (int i = 0; i < size.target; ++i) {
            EXPECT_EQ(taps[i].first, i / factor) << size.source << "->" << size.target;
            EXPECT_EQ(taps[i].weight, 0u);
        }
    }
}

TEST(AxisTaps, EveryRowGetsItsShareOfTheWindow) {
    struct Case {
        Size size;
        double tolerance;  // nearest sampling alone would be off by a third or more here
    };
    for (const Case& c : {Case{{350, 960}, 0.05}, Case{{200, 480}, 0.08}, Case{{350, 480}, 0.25},
                          Case{{640, 480}, 0.15}}) {
        std::vector<double> share(c.size.source, 0);
        for (const AxisTap& tap : axis_taps(c.size.source, c.size.target)) {
            share[tap.first] += 256 - tap.weight;
            share[tap.second] += tap.weight;
        }
        double expected = 256.0 * c.size.target / c.size.source;
        for (int row = 1; row + 1 < c.size.source; ++row) {
            EXPECT_NEAR(share[row] / expected, 1.0, c.tolerance)
                << c.size.source << "->" << c.size.target << " row " << row;
        }
    }
}

// A page and its colours, with the means to change them at random.
struct Scene {
    int page_w;
    int page_h;
    int window_w;
    int window_h;
    WindowRect screen;
    std::vector<uint8_t> page;
    std::array<uint32_t, 16> rgb{};

    Scene(int pw, int ph, int ww, int wh, WindowRect where)
        : page_w(pw),
          page_h(ph),
          window_w(ww),
          window_h(wh),
          screen(where),
          page(static_cast<size_t>(pw) * ph) {
        std::mt19937 random(7);
        for (uint8_t& pixel : page) {
            pixel = static_cast<uint8_t>(random() % 16);
        }
        for (size_t i = 0; i < rgb.size(); ++i) {
            rgb[i] = static_cast<uint32_t>(random() & 0xFFFFFF);
        }
    }

    // Everything made from scratch: what the incremental result must equal.
    std::vector<uint32_t> fresh(const PointerPlace& pointer) const {
        WindowImage image;
        image.set_layout(window_w, window_h, screen, page_w, page_h);
        image.redraw(page.data(), rgb, pointer);
        return {image.pixels(), image.pixels() + static_cast<size_t>(window_w) * window_h};
    }
};

std::vector<uint32_t> pixels_of(const WindowImage& image) {
    return {image.pixels(), image.pixels() + static_cast<size_t>(image.width()) * image.height()};
}

const Scene scenes[] = {
    Scene(640, 350, 640, 480, WindowRect{0, 0, 640, 480}),
    Scene(640, 350, 1280, 960, WindowRect{0, 0, 1280, 960}),
    Scene(320, 200, 1000, 600, WindowRect{100, 0, 800, 600}),  // bars left and right
    Scene(640, 480, 300, 400, WindowRect{0, 87, 300, 225}),    // shrunk, bars above and below
};

TEST(WindowImage, ChangedRowsMadeAgainEqualEverythingMadeAfresh) {
    for (Scene scene : scenes) {
        WindowImage image;
        image.set_layout(scene.window_w, scene.window_h, scene.screen, scene.page_w, scene.page_h);
        PointerPlace pointer{true, scene.screen.x + 40, scene.screen.y + 30, 2};
        image.redraw(scene.page.data(), scene.rgb, pointer);
        std::mt19937 random(11);
        for (int round = 0; round < 12; ++round) {
            int row = static_cast<int>(random() % scene.page_h);
            int x = static_cast<int>(random() % scene.page_w);
            scene.page[static_cast<size_t>(row) * scene.page_w + x] ^= 5;
            image.mark_page_row(row);
            if (round % 5 == 0) {
                pointer.x = static_cast<int>(random() % scene.window_w) - 5;
                pointer.y = static_cast<int>(random() % scene.window_h) - 5;
                pointer.visible = round != 5;
            }
            auto runs = image.redraw(scene.page.data(), scene.rgb, pointer);
            ASSERT_FALSE(runs.empty());
            ASSERT_EQ(pixels_of(image), scene.fresh(pointer))
                << scene.window_w << "x" << scene.window_h << " round " << round;
        }
        scene.rgb[3] ^= 0x102030;
        image.redraw(scene.page.data(), scene.rgb, pointer);
        EXPECT_EQ(pixels_of(image), scene.fresh(pointer)) << "new colours";
    }
}

TEST(WindowImage, MakesNothingWhenNothingChanged) {
    const Scene& scene = scenes[1];
    WindowImage image;
    image.set_layout(scene.window_w, scene.window_h, scene.screen, scene.page_w, scene.page_h);
    PointerPlace pointer{true, 10, 10, 2};
    EXPECT_FALSE(image.redraw(scene.page.data(), scene.rgb, pointer).empty());
    EXPECT_TRUE(image.redraw(scene.page.data(), scene.rgb, pointer).empty());
    // One page row is a handful of window rows, not the window.
    image.mark_page_row(100);
    auto runs = image.redraw(scene.page.data(), scene.rgb, pointer);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_LE(runs[0].bottom - runs[0].top, 4);
    EXPECT_GE(runs[0].top, 100 * scene.window_h / scene.page_h - 2);
}

TEST(WindowImage, ShowsTheColoursInsideBlackBarsAndThePointerOverThem) {
    Scene scene(320, 200, 1000, 600, WindowRect{100, 0, 800, 600});
    std::fill(scene.page.begin(), scene.page.end(), 6);
    scene.rgb[6] = 0xAA5500;
    WindowImage image;
    image.set_layout(scene.window_w, scene.window_h, scene.screen, scene.page_w, scene.page_h);
    // The arrow's tip at the window's left edge, in the bar, scaled by 2.
    image.redraw(scene.page.data(), scene.rgb, PointerPlace{true, 0, 300, 2});
    const uint32_t* pixels = image.pixels();
    auto at = [&](int x, int y) { return pixels[y * scene.window_w + x]; };
    EXPECT_EQ(at(50, 10), 0xFF000000u);
    EXPECT_EQ(at(950, 590), 0xFF000000u);
    EXPECT_EQ(at(100, 0), 0xFFAA5500u);
    EXPECT_EQ(at(899, 599), 0xFFAA5500u);
    EXPECT_EQ(at(500, 300), 0xFFAA5500u);
    // Outline black, inside white: row 3 of the arrow is "#..#".
    EXPECT_EQ(at(0, 306), 0xFF000000u);
    EXPECT_EQ(at(3, 307), 0xFFFFFFFFu);
    EXPECT_EQ(at(6, 306), 0xFF000000u);
    // Gone again when hidden: the bar is black where the inside was.
    image.redraw(scene.page.data(), scene.rgb, PointerPlace{});
    EXPECT_EQ(at(3, 307), 0xFF000000u);
}

}  // namespace
