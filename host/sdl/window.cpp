// The game's window: its size, its shape and full screen.
#include "host/sdl/window.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "host/sdl/desktop_identity.h"
#include "machine/graphics/presentation.h"

namespace host {
namespace {

// Window sizes are whole multiples of a 640 x 480 screen.
constexpr int base_width = 640;
constexpr int base_height = 480;
// Both open and fitting_scale cap the multiple here, so a window is at most 16 x 480 = 7680 lines
// tall.
constexpr int largest_scale = 16;
// The share of the desktop a fitted window may fill: a 1920 x 1080 desktop allows 1632 x 918, so
// scale 2 (1280 x 960) is too tall and scale 1 stays.
constexpr double desktop_share = 0.85;

void window_failed(const char* what) {
    std::fprintf(stderr, "vorlan: %s: %s\n", what, SDL_GetError());
}

// Grows the scale one step at a time while the next multiple of 640 x 480 still fits the desktop
// share; with no desktop mode it stays at 1.
int fitting_scale() {
    int scale = 1;
    SDL_DisplayMode desktop{};
    if (SDL_GetDesktopDisplayMode(0, &desktop) == 0) {
        while (scale < largest_scale && (scale + 1) * base_width <= desktop.w * desktop_share &&
               (scale + 1) * base_height <= desktop.h * desktop_share) {
            ++scale;
        }
    }
    return scale;
}

}  // namespace

// The shape comes from the current visual frame, or 4:3 without one, and the width follows the
// height: scale 2 at 16:10 gives 960 lines and 960 * 16 / 10 = 1536 columns.
std::unique_ptr<GameWindow> GameWindow::open(int scale, bool fullscreen) {
    int aspect_w = 4;
    int aspect_h = 3;
    machine::FrameView frame = machine::visual_frame();
    if (frame.aspect_width > 0 && frame.aspect_height > 0) {
        aspect_w = frame.aspect_width;
        aspect_h = frame.aspect_height;
    }
    scale = std::min(scale, largest_scale);
    // A zero or negative scale, asked for or left after the cap, is replaced by the one that fits
    // the desktop.
    if (scale <= 0) {
        scale = fitting_scale();
    }
    int height = scale * base_height;
    int width = height * aspect_w / aspect_h;
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    SDL_Window* window = SDL_CreateWindow("VORLAN", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          width, height, flags);
    if (window == nullptr) {
        window_failed("cannot open a window");
        return nullptr;
    }
    SDL_SetWindowMinimumSize(window, base_width / 4, base_height / 4);
    show_window_icon(window);
    std::string error;
    std::unique_ptr<Presenter> presenter = Presenter::create(window, error);
    // The window is destroyed here, and the presenter's reason is put back into SDL's error so
    // that window_failed prints it.
    if (presenter == nullptr) {
        SDL_DestroyWindow(window);
        SDL_SetError("%s", error.c_str());
        window_failed("cannot draw into the window");
        return nullptr;
    }
    SDL_ShowCursor(SDL_DISABLE);
    SDL_StartTextInput();
    return std::unique_ptr<GameWindow>(
        new GameWindow(window, std::move(presenter), fullscreen, aspect_w, aspect_h));
}

GameWindow::GameWindow(SDL_Window* window, std::unique_ptr<Presenter> presenter, bool fullscreen,
                       int aspect_w, int aspect_h)
    : window_(window),
      presenter_(std::move(presenter)),
      fullscreen_(fullscreen),
      aspect_w_(aspect_w),
      aspect_h_(aspect_h) {}

// The presenter goes before the window it draws into, and the cursor hidden by open is shown
// again.
GameWindow::~GameWindow() {
    SDL_StopTextInput();
    presenter_.reset();
    SDL_DestroyWindow(window_);
    SDL_ShowCursor(SDL_ENABLE);
}

// Always asks for a full redraw; resizes only for a new shape, compared by cross-multiplying so
// that 8:6 equals 4:3, and not while full screen or maximized, though the stored shape still
// changes. The width follows the current height: 960 lines at 16:10 become 1536 columns.
void GameWindow::follow_screen_shape() {
    presenter_->invalidate();
    machine::FrameView frame = machine::visual_frame();
    if (frame.aspect_width <= 0 || frame.aspect_height <= 0 ||
        (frame.aspect_width * aspect_h_ == frame.aspect_height * aspect_w_)) {
        return;
    }
    aspect_w_ = frame.aspect_width;
    aspect_h_ = frame.aspect_height;
    Uint32 flags = SDL_GetWindowFlags(window_);
    if ((flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED)) != 0) {
        return;
    }
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    SDL_SetWindowSize(window_, height * aspect_w_ / aspect_h_, height);
}

// Desktop full screen keeps the desktop's display mode; the presenter draws everything again for
// the new surface.
void GameWindow::toggle_fullscreen() {
    fullscreen_ = !fullscreen_;
    SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    presenter_->invalidate();
}

}  // namespace host
