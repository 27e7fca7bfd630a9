// The window's picture: the visual page at the display's true shape with sharp pixels, the
// mouse pointer drawn over it, and the mapping between window points and screen pixels.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host/sdl/window_image.h"
#include "host/shown_page.h"
#include "machine/graphics/presentation.h"
#include "machine/mouse_driver.h"

struct SDL_Window;
struct SDL_Surface;

namespace host {

// Drawn on the CPU into the window's own surface, so that a changed frame costs in proportion
// to the rows that changed, also without a GPU: no texture passes, no full swap.
class Presenter {
public:
    // Null, with the reason in `error`, when the window cannot be drawn into.
    static std::unique_ptr<Presenter> create(SDL_Window* window, std::string& error);
    Presenter(const Presenter&) = delete;
    Presenter& operator=(const Presenter&) = delete;
    ~Presenter() = default;

    // Shows the frame with the pointer over it, unless no pixel of either changed since the
    // last time; true when it showed something.
    bool present(const machine::FrameView& frame, const machine::PointerView& pointer);
    // The window was resized or uncovered: the next present draws everything again.
    void invalidate() { stale_ = true; }

    // The screen pixel under a window point (in SDL's window coordinates), clamped to the
    // screen; false while nothing has been shown.
    bool screen_pixel(int window_x, int window_y, int& x, int& y) const;
    // The window point at the centre of a screen pixel.
    bool window_point(int x, int y, int& window_x, int& window_y) const;

private:
    // Where the screen lands in the window's surface, and the sizes that mapping depends on.
    struct Layout {
        int output_w, output_h;  // surface pixels
        int window_w, window_h;  // window points
        WindowRect screen;       // surface pixels
    };

    explicit Presenter(SDL_Window* window) : window_(window) {}
    bool layout(int output_w, int output_h, Layout& out) const;
    bool layout(Layout& out) const;
    PointerPlace pointer_place(const WindowRect& screen, const machine::PointerView& pointer) const;
    bool show_rows(SDL_Surface* surface, const std::vector<WindowImage::RowRun>& runs);

    SDL_Window* window_;
    WindowImage image_;
    ShownPage shown_page_;
    std::vector<int> changed_rows_;
    int page_w_ = 0;
    int page_h_ = 0;
    int output_w_ = 0;
    int output_h_ = 0;
    // What the window shows now.
    bool stale_ = true;
    bool shown_open_ = false;
    uint64_t shown_version_ = 0;
    machine::PointerView shown_pointer_;
    int aspect_w_ = 4;
    int aspect_h_ = 3;
};

}  // namespace host
