// Notices in the window's title.
#include "host/sdl/window_notice.h"

#include <SDL.h>

#include <mutex>

namespace host {
namespace {

constexpr Uint64 notice_ms = 6000;
constexpr const char* game_name = "VORLAN";

std::mutex notice_mutex;
std::string pending;
bool has_pending = false;
// When the notice in the title goes; 0 while the title is the game's name.
Uint64 shown_until = 0;

}  // namespace

void show_notice(const std::string& text) {
    std::lock_guard<std::mutex> lock(notice_mutex);
    pending = text;
    has_pending = true;
}

void update_window_title(SDL_Window* window) {
    std::string title;
    {
        std::lock_guard<std::mutex> lock(notice_mutex);
        if (has_pending) {
            title = std::string(game_name) + " - " + pending;
            has_pending = false;
        }
    }
    const Uint64 now = SDL_GetTicks64();
    if (!title.empty()) {
        SDL_SetWindowTitle(window, title.c_str());
        shown_until = now + notice_ms;
    } else if (shown_until != 0 && now >= shown_until) {
        SDL_SetWindowTitle(window, game_name);
        shown_until = 0;
    }
}

}  // namespace host
