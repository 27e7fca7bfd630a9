// The window's class and icon, taken from the menu entry's name and the packaged icon.
#include "host/sdl/desktop_identity.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstddef>

extern const unsigned char window_icon_png[];
extern const std::size_t window_icon_png_size;

namespace host {

const char* const desktop_app_id = VORLAN_APP_ID;

void claim_window_class() {
    // Read when video starts: X11 and Wayland by SDL 2.26, the hint by later versions.
    SDL_setenv("SDL_VIDEO_X11_WMCLASS", desktop_app_id, 0);
    SDL_setenv("SDL_VIDEO_WAYLAND_WMCLASS", desktop_app_id, 0);
    SDL_SetHintWithPriority("SDL_APP_ID", desktop_app_id, SDL_HINT_DEFAULT);
}

SDL_Surface* load_window_icon() {
    SDL_RWops* bytes = SDL_RWFromConstMem(window_icon_png, static_cast<int>(window_icon_png_size));
    if (bytes == nullptr) {
        return nullptr;
    }
    return IMG_LoadTyped_RW(bytes, 1, "PNG");
}

void show_window_icon(SDL_Window* window) {
    SDL_Surface* icon = load_window_icon();
    if (icon != nullptr) {
        SDL_SetWindowIcon(window, icon);
        SDL_FreeSurface(icon);
    }
}

}  // namespace host
