// Whether SDL's video starts on a display a player can see.
#include "host/sdl/video.h"

#include <SDL.h>

#include <chrono>
#include <thread>

#include "host/sdl/desktop_identity.h"
#include "host/sdl/quiet_stderr.h"

namespace host {
namespace {

bool is_screenless(const char* driver) {
    return SDL_strcasecmp(driver, "offscreen") == 0 || SDL_strcasecmp(driver, "dummy") == 0 ||
           SDL_strcasecmp(driver, "evdev") == 0;
}

// SDL falls back on its screenless drivers when no display answers.
bool try_video() {
    {
        QuietStandardError quiet;
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            return false;
        }
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (driver == nullptr ||
        (is_screenless(driver) && (asked == nullptr || SDL_strcasecmp(asked, driver) != 0))) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    return true;
}

}  // namespace

// A display server that has just started may hang up on a client while another connects, so a
// named display gets a few tries over about half a second.
bool open_video() {
    constexpr int tries = 6;
    constexpr auto between_tries = std::chrono::milliseconds(100);
    bool named = SDL_getenv("DISPLAY") != nullptr || SDL_getenv("WAYLAND_DISPLAY") != nullptr;
    claim_window_class();
    for (int attempt = 1;; ++attempt) {
        if (try_video()) {
            return true;
        }
        if (!named || attempt == tries) {
            return false;
        }
        std::this_thread::sleep_for(between_tries);
    }
}

}  // namespace host
