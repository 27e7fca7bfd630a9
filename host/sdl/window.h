// The game's window: made at a whole multiple of 640 x 480 that fits the desktop, kept at the
// display's shape, and switched to and from full screen.
#pragma once

#include <memory>

#include "host/sdl/presenter.h"

struct SDL_Window;

namespace host {

class GameWindow {
public:
    // Null, with the reason on standard error, when no window can be made or drawn into.
    // `scale` 0 fits the desktop.
    static std::unique_ptr<GameWindow> open(int scale, bool fullscreen);
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;
    ~GameWindow();

    // The mode changed: a window the player has not maximised takes the new screen's shape.
    void follow_screen_shape();
    void toggle_fullscreen();
    bool fullscreen() const { return fullscreen_; }

    SDL_Window* sdl() const { return window_; }
    Presenter& presenter() { return *presenter_; }

private:
    GameWindow(SDL_Window* window, std::unique_ptr<Presenter> presenter, bool fullscreen,
               int aspect_w, int aspect_h);

    SDL_Window* window_;
    std::unique_ptr<Presenter> presenter_;
    bool fullscreen_;
    int aspect_w_;
    int aspect_h_;
};

}  // namespace host
