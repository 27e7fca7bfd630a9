// The window's picture: the visual page at the display's true shape with sharp pixels, the
// mouse pointer drawn over it, and the mapping between window points and screen pixels.
#include "host/sdl/presenter.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace host {
namespace {

// The pointer is as tall on the window as on a 480-line screen.
constexpr int pointer_reference_lines = 480;

}  // namespace

std::unique_ptr<Presenter> Presenter::create(SDL_Window* window, std::string& error) {
    // X puts just the changed rectangles of the surface on the screen; left to itself, SDL
    // would back the surface with a GL texture and send the whole of it every time.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver != nullptr && SDL_strcasecmp(driver, "x11") == 0) {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    if (SDL_GetWindowSurface(window) == nullptr) {
        error = SDL_GetError();
        return nullptr;
    }
    return std::unique_ptr<Presenter>(new Presenter(window));
}

bool Presenter::layout(int output_w, int output_h, Layout& out) const {
    if (page_w_ <= 0 || page_h_ <= 0 || output_w <= 0 || output_h <= 0) {
        return false;
    }
    out.output_w = output_w;
    out.output_h = output_h;
    SDL_GetWindowSize(window_, &out.window_w, &out.window_h);
    if (out.window_w <= 0 || out.window_h <= 0) {
        return false;
    }
    // The largest rectangle of the screen's shape, centred; the rest stays black.
    int64_t w = out.output_w;
    int64_t h = out.output_h;
    if (w * aspect_h_ > h * aspect_w_) {
        w = h * aspect_w_ / aspect_h_;
    } else {
        h = w * aspect_h_ / aspect_w_;
    }
    out.screen = WindowRect{
        static_cast<int>((out.output_w - w) / 2), static_cast<int>((out.output_h - h) / 2),
        static_cast<int>(std::max<int64_t>(w, 1)), static_cast<int>(std::max<int64_t>(h, 1))};
    return true;
}

bool Presenter::layout(Layout& out) const {
    return layout(output_w_, output_h_, out);
}

PointerPlace Presenter::pointer_place(const WindowRect& screen,
                                      const machine::PointerView& pointer) const {
    PointerPlace place;
    place.visible = pointer.visible;
    place.scale = std::max(
        1, static_cast<int>(std::lround(static_cast<double>(screen.h) / pointer_reference_lines)));
    place.x = screen.x + static_cast<int>(static_cast<int64_t>(pointer.x) * screen.w / page_w_);
    place.y = screen.y + static_cast<int>(static_cast<int64_t>(pointer.y) * screen.h / page_h_);
    return place;
}

bool Presenter::present(const machine::FrameView& frame, const machine::PointerView& pointer) {
    bool open = frame.open && frame.pixels != nullptr && frame.width > 0 && frame.height > 0;
    bool page_moved = open != shown_open_ || (open && frame.version != shown_version_);
    bool pointer_moved =
        pointer.visible != shown_pointer_.visible ||
        (pointer.visible && (pointer.x != shown_pointer_.x || pointer.y != shown_pointer_.y));
    if (!stale_ && !page_moved && !pointer_moved) {
        return false;
    }
    // The surface is made again after a resize; asking for it each time follows that.
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (surface == nullptr) {
        return false;
    }
    if (frame.aspect_width > 0 && frame.aspect_height > 0) {
        aspect_w_ = frame.aspect_width;
        aspect_h_ = frame.aspect_height;
    }
    page_w_ = open ? frame.width : 0;
    page_h_ = open ? frame.height : 0;
    output_w_ = surface->w;
    output_h_ = surface->h;
    Layout view{};
    bool placed = layout(view);
    WindowRect screen = placed ? view.screen : WindowRect{0, 0, 0, 0};
    image_.set_layout(surface->w, surface->h, screen, page_w_, page_h_);
    if (stale_) {
        image_.mark_all();
    }
    if (!open) {
        shown_page_.forget();
    } else if (page_moved) {
        // The version also moves on writes that leave every pixel as it was.
        if (shown_page_.take(frame.pixels, frame.width, frame.height, changed_rows_)) {
            for (int row : changed_rows_) {
                image_.mark_page_row(row);
            }
        } else {
            image_.mark_all();
        }
    }
    PointerPlace place;
    if (placed && pointer.visible) {
        place = pointer_place(screen, pointer);
    }
    std::vector<WindowImage::RowRun> runs =
        image_.redraw(open ? frame.pixels : nullptr, frame.rgb, place);
    shown_open_ = open;
    shown_version_ = frame.version;
    shown_pointer_ = pointer;
    // Rows that did not reach the window are drawn again with the next frame.
    stale_ = !runs.empty() && !show_rows(surface, runs);
    return !runs.empty() && !stale_;
}

bool Presenter::show_rows(SDL_Surface* surface, const std::vector<WindowImage::RowRun>& runs) {
    // Our pixels as a surface of the usual window format, so that the copy is a plain one.
    SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint32_t*>(image_.pixels()), image_.width(), image_.height(), 32,
        image_.width() * static_cast<int>(sizeof(uint32_t)), SDL_PIXELFORMAT_RGB888);
    if (source == nullptr) {
        return false;
    }
    SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
    std::vector<SDL_Rect> rects;
    rects.reserve(runs.size());
    for (const WindowImage::RowRun& run : runs) {
        SDL_Rect rect{0, run.top, image_.width(), run.bottom - run.top};
        SDL_Rect target = rect;
        SDL_BlitSurface(source, &rect, surface, &target);
        rects.push_back(rect);
    }
    SDL_FreeSurface(source);
    return SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size())) == 0;
}

bool Presenter::screen_pixel(int window_x, int window_y, int& x, int& y) const {
    Layout view{};
    if (!layout(view)) {
        return false;
    }
    // The centre of the point, in drawable pixels, then through the screen's rectangle.
    double px = (window_x + 0.5) * view.output_w / view.window_w;
    double py = (window_y + 0.5) * view.output_h / view.window_h;
    auto sx = static_cast<int>(std::floor((px - view.screen.x) * page_w_ / view.screen.w));
    auto sy = static_cast<int>(std::floor((py - view.screen.y) * page_h_ / view.screen.h));
    x = std::clamp(sx, 0, page_w_ - 1);
    y = std::clamp(sy, 0, page_h_ - 1);
    return true;
}

bool Presenter::window_point(int x, int y, int& window_x, int& window_y) const {
    Layout view{};
    if (!layout(view)) {
        return false;
    }
    double px = view.screen.x + (x + 0.5) * view.screen.w / page_w_;
    double py = view.screen.y + (y + 0.5) * view.screen.h / page_h_;
    window_x = static_cast<int>(std::floor(px * view.window_w / view.output_w));
    window_y = static_cast<int>(std::floor(py * view.window_h / view.output_h));
    return true;
}

}  // namespace host
