// The window's class and icon: the menu entry's name unless the player chose SDL's own class,
// and the packaged icon carried inside the program, pixel for pixel.
#include "host/sdl/desktop_identity.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <optional>
#include <string>

#include "support/scoped_variable.h"

namespace {

// The source tree's packaging folder, so the tests read the menu entry and icon files that ship,
// not installed copies.
const std::string packaging = std::string(VORLAN_SOURCE_DIR) + "/packaging/";

// Returns "(unset)" for an absent variable so EXPECT_EQ can compare and print it like any other
// value; no expected value in the cases below is "(unset)", so a variable left unset fails.
std::string variable(const char* name) {
    const char* value = getenv(name);
    return value == nullptr ? "(unset)" : value;
}

TEST(DesktopIdentity, TheMenuEntryNamesTheWindowsClassAndIcon) {
    std::ifstream entry(packaging + host::desktop_app_id + ".desktop");
    ASSERT_TRUE(entry) << "no menu entry named after " << host::desktop_app_id;
    std::string text((std::istreambuf_iterator<char>(entry)), std::istreambuf_iterator<char>());
    const std::string id = host::desktop_app_id;
    // The newlines on both sides make only a whole line match, so a longer value or a longer key
    // name starting the same way does not pass.
    EXPECT_NE(text.find("\nStartupWMClass=" + id + "\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nIcon=" + id + "\n"), std::string::npos) << text;
}

// std::nullopt stands for an unset variable: claim_window_class must fill each unset one with
// desktop_app_id and leave one the player set as it is, each variable on its own.
TEST(DesktopIdentity, TheClassIsClaimedUnlessThePlayerChoseOne) {
    const struct {
        std::optional<std::string> x11, wayland;
        std::string expected_x11, expected_wayland;
    } cases[] = {
        {std::nullopt, std::nullopt, host::desktop_app_id, host::desktop_app_id},
        {"mine", std::nullopt, "mine", host::desktop_app_id},
        {std::nullopt, "mine", host::desktop_app_id, "mine"},
    };
    for (const auto& c : cases) {
        ScopedVariable x11("SDL_VIDEO_X11_WMCLASS", c.x11);
        ScopedVariable wayland("SDL_VIDEO_WAYLAND_WMCLASS", c.wayland);
        host::claim_window_class();
        EXPECT_EQ(variable("SDL_VIDEO_X11_WMCLASS"), c.expected_x11);
        EXPECT_EQ(variable("SDL_VIDEO_WAYLAND_WMCLASS"), c.expected_wayland);
    }
}

TEST(DesktopIdentity, TheCarriedIconIsThePackagedOne) {
    SDL_Surface* carried = host::load_window_icon();
    ASSERT_NE(carried, nullptr) << SDL_GetError();
    // The reference is the 128-pixel PNG in the packaging folder, read through SDL_image.
    SDL_Surface* packaged = IMG_Load((packaging + "icons/vorlan-128.png").c_str());
    ASSERT_NE(packaged, nullptr) << IMG_GetError();
    // Both surfaces go to RGBA32 so their bytes can be compared directly whatever format each was
    // loaded in; each pixel is then four bytes with alpha last.
    SDL_Surface* a = SDL_ConvertSurfaceFormat(carried, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_Surface* b = SDL_ConvertSurfaceFormat(packaged, SDL_PIXELFORMAT_RGBA32, 0);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->w, 128);
    ASSERT_EQ(a->w, b->w);
    ASSERT_EQ(a->h, b->h);
    int opaque = 0;
    for (int y = 0; y < a->h; ++y) {
        // Rows are reached through pitch because a row may be padded beyond w * 4 bytes; memcmp
        // compares only the w * 4 pixel bytes.
        const auto* row_a = static_cast<const uint8_t*>(a->pixels) + y * a->pitch;
        const auto* row_b = static_cast<const uint8_t*>(b->pixels) + y * b->pitch;
        ASSERT_EQ(std::memcmp(row_a, row_b, static_cast<size_t>(a->w) * 4), 0) << "row " << y;
        for (int x = 0; x < a->w; ++x) {
            // Counts fully opaque pixels: for 128 x 128 more than 4096 must be opaque.
            opaque += row_a[x * 4 + 3] == 255;
        }
    }
    // An icon, not an empty square.
    EXPECT_GT(opaque, a->w * a->h / 4);
    SDL_FreeSurface(a);
    SDL_FreeSurface(b);
    SDL_FreeSurface(carried);
    SDL_FreeSurface(packaged);
}

}  // namespace
