// A test fixture with the display of one command-line letter open on a headless backend.
#include "support/headless_display.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "board/tile_grid.h"
#include "game/display_setup.h"
#include "machine/clock.h"
#include "machine/graphics/adapter.h"
#include "machine/graphics/graphics.h"
#include "machine/graphics/image_memory.h"
#include "machine/input_delivery.h"
#include "machine/key_buffer.h"
#include "machine/keyboard.h"
#include "machine/mouse.h"
#include "machine/mouse_driver.h"
#include "state/game_state.h"

// The backend is installed before the adapter reset. Game, display and board state, the mouse,
// input delivery, keyboard and clock are all reset so that no test sees state left over from
// another.
void HeadlessDisplay::SetUp() {
    machine::set_backend(&backend);
    machine::reset_adapter();
    game.reset();
    display.reset();
    board.reset();
    mouse_state_reset();
    machine::mouse_driver_power_on();
    machine::input_delivery_reset();
    machine::keyboard_reset();
    machine::clock_reset();
    // The same −1 is passed again in TearDown, so every test starts and ends with this allocation
    // setting.
    machine::image_alloc_fail_after(-1);
}

void HeadlessDisplay::TearDown() {
    // Graphics are closed and images released while the backend is still installed; the backend is
    // cleared only afterwards.
    closegraph();
    machine::image_alloc_release_all();
    machine::image_alloc_fail_after(-1);
    machine::set_backend(nullptr);
}

void HeadlessDisplay::open(const char* letter) {
    std::string program = "vorlan", argument = letter;
    // `program` and `argument` outlive the call, so the pointers stay valid. argc is 2, and the
    // null entry ends argv.
    char* argv[] = {program.data(), argument.data(), nullptr};
    display_setup(2, argv);
}

host::RgbImage visual_rgb() {
    machine::FrameView view = machine::visual_frame();
    host::RgbImage image;
    image.width = view.width;
    image.height = view.height;
    image.rgb.reserve(static_cast<size_t>(view.width) * view.height * 3);
    for (int i = 0; i < view.width * view.height; ++i) {
        // The low four bits of each pixel index the frame's 16-entry table. The packed value is
        // split into red (bits 16–23), green (8–15) and blue (0–7).
        uint32_t rgb = view.rgb[view.pixels[i] & 15];
        image.rgb.push_back(static_cast<uint8_t>(rgb >> 16));
        image.rgb.push_back(static_cast<uint8_t>(rgb >> 8));
        image.rgb.push_back(static_cast<uint8_t>(rgb));
    }
    return image;
}

void expect_golden_frame(const std::string& name) {
    std::string path = std::string(VORLAN_TEST_DIR) + "/golden/" + name + ".png";
    host::RgbImage actual = visual_rgb();
    std::string error;
    const char* update = std::getenv("VORLAN_UPDATE_GOLDEN");
    // The golden file is rewritten only when the variable is exactly "1"; in that case no
    // comparison is made.
    if (update != nullptr && std::string(update) == "1") {
        ASSERT_TRUE(host::save_png(path.c_str(), actual, error)) << error;
        return;
    }
    host::RgbImage expected;
    ASSERT_TRUE(host::load_image(path.c_str(), expected, error))
        << error << " (regenerate with VORLAN_UPDATE_GOLDEN=1)";
    ASSERT_EQ(actual.width, expected.width);
    ASSERT_EQ(actual.height, expected.height);
    int differing = 0;
    // The loop steps over whole pixels, three bytes at a time, and a pixel counts once however
    // many of its channels differ.
    for (size_t i = 0; i < actual.rgb.size(); i += 3) {
        if (actual.rgb[i] != expected.rgb[i] || actual.rgb[i + 1] != expected.rgb[i + 1] ||
            actual.rgb[i + 2] != expected.rgb[i + 2]) {
            ++differing;
        }
    }
    EXPECT_EQ(differing, 0) << name << ": pixels differ from " << path;
}

int count_colour(int left, int top, int right, int bottom, int colour) {
    int count = 0;
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            count += getpixel(static_cast<int16_t>(x), static_cast<int16_t>(y)) == colour;
        }
    }
    return count;
}

bool colour_extent(int left, int top, int right, int bottom, int colour, Box& found) {
    // The box starts inverted, for example left 10 and right −1 when searching 0..9. It stays
    // inverted unless a pixel matches, so `left <= right` reports whether anything was found.
    found = Box{right + 1, bottom + 1, left - 1, top - 1};
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            if (getpixel(static_cast<int16_t>(x), static_cast<int16_t>(y)) == colour) {
                found.left = std::min(found.left, x);
                found.top = std::min(found.top, y);
                found.right = std::max(found.right, x);
                found.bottom = std::max(found.bottom, y);
            }
        }
    }
    return found.left <= found.right;
}
