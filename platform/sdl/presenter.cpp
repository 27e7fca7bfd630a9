// The window's picture: the visual page at the display's true shape with sharp pixels, the
// mouse pointer drawn over it, and the mapping between window points and screen pixels.
#include "platform/sdl/presenter.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "platform/image_file.h"

namespace platform {
namespace {

// Our pointer: an arrow with its hot spot at the tip, black outline ('#') round white ('.').
constexpr int arrow_w = 11;
// Each row is arrow_w characters: '#' black, '.' white, space transparent.
constexpr int arrow_h = 17;
constexpr const char* arrow_rows[arrow_h] = {
    "#          ", "##         ", "#.#        ", "#..#       ", "#...#      ", "#....#     ",
    "#.....#    ", "#......#   ", "#.......#  ", "#........# ", "#.....#####", "#..#..#    ",
    "#.# #..#   ", "##  #..#   ", "#    #..#  ", "     #..#  ", "      ##   ",
};
// The pointer is as tall on the window as on a 480-line screen.
constexpr int pointer_reference_lines = 480;

// For positive a and b this rounds up: ceil_div(1000, 640) is 2.
int ceil_div(int a, int b) {
    return (a + b - 1) / b;
}

}  // namespace

// The first attempt asks for render-target textures; the fallback accepts any renderer, and
// present then copies the page straight to the window when no scaled texture can be used.
std::unique_ptr<Presenter> Presenter::create(SDL_Window* window, std::string& error) {
    // No vertical sync: presenting must never block, or the game would fall behind the wall.
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_TARGETTEXTURE);
    if (renderer == nullptr) {
        renderer = SDL_CreateRenderer(window, -1, 0);
    }
    if (renderer == nullptr) {
        error = SDL_GetError();
        return nullptr;
    }
    return std::unique_ptr<Presenter>(new Presenter(window, renderer));
}

// The texture size limits are read only when the query succeeds; prepare_scaled clamps to them
// only when they are positive.
Presenter::Presenter(SDL_Window* window, SDL_Renderer* renderer)
    : window_(window), renderer_(renderer), render_targets_(SDL_RenderTargetSupported(renderer)) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) == 0) {
        max_texture_w_ = info.max_texture_width;
        max_texture_h_ = info.max_texture_height;
    }
}

// The textures are freed before the renderer that made them.
Presenter::~Presenter() {
    destroy_textures();
    SDL_DestroyRenderer(renderer_);
}

void Presenter::destroy_textures() {
    // The pointers are nulled so that later calls build them again, and the zeroed page size makes
    // layout fail until the next upload.
    for (SDL_Texture** texture : {&page_, &scaled_, &arrow_}) {
        if (*texture != nullptr) {
            SDL_DestroyTexture(*texture);
            *texture = nullptr;
        }
    }
    page_w_ = page_h_ = scaled_w_ = scaled_h_ = 0;
}

// stale_ forces the next present to draw, and the null page_ makes it upload the page again, even
// when the frame and pointer are unchanged.
void Presenter::textures_lost() {
    destroy_textures();
    stale_ = true;
}

bool Presenter::layout(Layout& out) const {
    // Without an uploaded page there is nothing to place, so the point mappings also return false.
    if (page_w_ <= 0 || page_h_ <= 0) {
        return false;
    }
    // Drawable size and window size can differ, for instance on high-density displays; the
    // mappings below use both.
    SDL_GetRendererOutputSize(renderer_, &out.output_w, &out.output_h);
    SDL_GetWindowSize(window_, &out.window_w, &out.window_h);
    if (out.output_w <= 0 || out.output_h <= 0 || out.window_w <= 0 || out.window_h <= 0) {
        return false;
    }
    // The largest rectangle of the screen's shape, centred; the rest stays black.
    int64_t w = out.output_w;
    int64_t h = out.output_h;
    // Cross-products compare the shapes without division: output 1920x1080 with aspect 4:3 gives
    // 5760 > 4320, so w becomes 1080*4/3 = 1440 and the rectangle starts at x 240.
    if (w * aspect_h_ > h * aspect_w_) {
        w = h * aspect_w_ / aspect_h_;
    } else {
        h = w * aspect_h_ / aspect_w_;
    }
    out.screen =
        Rect{static_cast<int>((out.output_w - w) / 2), static_cast<int>((out.output_h - h) / 2),
             static_cast<int>(std::max<int64_t>(w, 1)), static_cast<int>(std::max<int64_t>(h, 1))};
    return true;
}

void Presenter::upload_page(const FrameView& frame) {
    // The streaming texture is remade only when the frame size changes; nearest scaling keeps the
    // pixels sharp.
    if (page_ == nullptr || page_w_ != frame.width || page_h_ != frame.height) {
        if (page_ != nullptr) {
            SDL_DestroyTexture(page_);
        }
        page_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                  frame.width, frame.height);
        // With the size at 0, layout fails and present draws only the black clear.
        if (page_ == nullptr) {
            page_w_ = page_h_ = 0;
            return;
        }
        SDL_SetTextureScaleMode(page_, SDL_ScaleModeNearest);
        page_w_ = frame.width;
        page_h_ = frame.height;
    }
    void* texels = nullptr;
    int pitch = 0;
    // If locking fails the frame is skipped and the texture keeps its earlier content.
    if (SDL_LockTexture(page_, nullptr, &texels, &pitch) != 0) {
        return;
    }
    std::array<uint32_t, 16> argb{};
    for (size_t i = 0; i < argb.size(); ++i) {
        // The 16 colours are made opaque; each pixel's low 4 bits pick one of them.
        argb[i] = 0xFF000000u | frame.rgb[i];
    }
    for (int y = 0; y < frame.height; ++y) {
        const uint8_t* source = frame.pixels + static_cast<size_t>(y) * frame.width;
        // The row start comes from the pitch, which is in bytes and may be wider than the row.
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(texels) + y * pitch);
        for (int x = 0; x < frame.width; ++x) {
            row[x] = argb[source[x] & 15];
        }
    }
    SDL_UnlockTexture(page_);
}

void Presenter::prepare_scaled(const Rect& screen) {
    // Whole-number factors, each axis its own, at least as large as the final size: the smooth
    // step that follows only ever shrinks, so every row keeps the same height and stays sharp.
    int scale_x = std::max(1, ceil_div(screen.w, page_w_));
    int scale_y = std::max(1, ceil_div(screen.h, page_h_));
    // Clamped to the device limit but never below 1.
    if (max_texture_w_ > 0) {
        scale_x = std::max(1, std::min(scale_x, max_texture_w_ / page_w_));
    }
    if (max_texture_h_ > 0) {
        scale_y = std::max(1, std::min(scale_y, max_texture_h_ / page_h_));
    }
    int w = page_w_ * scale_x;
    int h = page_h_ * scale_y;
    // A scaled texture of the same size is reused.
    if (scaled_ != nullptr && scaled_w_ == w && scaled_h_ == h) {
        return;
    }
    if (scaled_ != nullptr) {
        SDL_DestroyTexture(scaled_);
    }
    scaled_ =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    // On failure the sizes go to 0 and scaled_ is null, so present copies the page straight to the
    // window.
    scaled_w_ = scaled_ != nullptr ? w : 0;
    scaled_h_ = scaled_ != nullptr ? h : 0;
    if (scaled_ != nullptr) {
        SDL_SetTextureScaleMode(scaled_, SDL_ScaleModeLinear);
    }
}

void Presenter::draw_pointer(const Rect& screen, const PointerView& pointer) {
    // The arrow texture is built once and kept until destroy_textures.
    if (arrow_ == nullptr) {
        arrow_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                   arrow_w, arrow_h);
        if (arrow_ == nullptr) {
            return;
        }
        uint32_t texels[arrow_w * arrow_h];
        for (int y = 0; y < arrow_h; ++y) {
            for (int x = 0; x < arrow_w; ++x) {
                char c = arrow_rows[y][x];
                texels[y * arrow_w + x] = c == '#' ? 0xFF000000u : c == '.' ? 0xFFFFFFFFu : 0;
            }
        }
        SDL_UpdateTexture(arrow_, nullptr, texels, arrow_w * static_cast<int>(sizeof(uint32_t)));
        SDL_SetTextureBlendMode(arrow_, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(arrow_, SDL_ScaleModeNearest);
    }
    // A 1080-line rectangle gives lround(2.25) = 2, so the arrow is drawn 22x34.
    int scale = std::max(
        1, static_cast<int>(std::lround(static_cast<double>(screen.h) / pointer_reference_lines)));
    // The arrow's top-left corner, its tip, goes where the pointer's page pixel starts inside the
    // screen rectangle.
    SDL_Rect where{
        screen.x + static_cast<int>(static_cast<int64_t>(pointer.x) * screen.w / page_w_),
        screen.y + static_cast<int>(static_cast<int64_t>(pointer.y) * screen.h / page_h_),
        arrow_w * scale, arrow_h * scale};
    SDL_RenderCopy(renderer_, arrow_, nullptr, &where);
}

bool Presenter::present(const FrameView& frame, const PointerView& pointer) {
    // A change of the open state always counts; while open, a new version, a new size or a missing
    // texture also count.
    bool page_changed = frame.open != shown_open_ ||
                        (frame.open && (frame.version != shown_version_ || frame.width != page_w_ ||
                                        frame.height != page_h_ || page_ == nullptr));
    bool pointer_changed =
        pointer.visible != shown_pointer_.visible ||
        (pointer.visible && (pointer.x != shown_pointer_.x || pointer.y != shown_pointer_.y));
    // Nothing to show: the window is left as it is, and false tells the caller no frame was
    // presented.
    if (!stale_ && !page_changed && !pointer_changed) {
        return false;
    }
    // Only a page change uploads; a pointer move reuses the page texture.
    if (frame.open && frame.pixels != nullptr && frame.width > 0 && frame.height > 0 &&
        page_changed) {
        upload_page(frame);
    }
    // The last positive aspect is kept for frames that give none.
    if (frame.aspect_width > 0 && frame.aspect_height > 0) {
        aspect_w_ = frame.aspect_width;
        aspect_h_ = frame.aspect_height;
    }
    stale_ = false;
    shown_open_ = frame.open;
    shown_version_ = frame.version;
    shown_pointer_ = pointer;

    // Drawing goes to the window, cleared black so the bars around the screen rectangle stay
    // black.
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    Layout view{};
    if (frame.open && page_ != nullptr && layout(view)) {
        SDL_Rect screen{view.screen.x, view.screen.y, view.screen.w, view.screen.h};
        if (render_targets_) {
            prepare_scaled(view.screen);
        }
        // Two steps when possible: the page is scaled up by whole factors with nearest sampling
        // into scaled_, then scaled_ is shrunk linearly onto the rectangle. Otherwise the page is
        // copied directly with nearest sampling.
        if (scaled_ != nullptr && SDL_SetRenderTarget(renderer_, scaled_) == 0) {
            SDL_RenderCopy(renderer_, page_, nullptr, nullptr);
            SDL_SetRenderTarget(renderer_, nullptr);
            SDL_RenderCopy(renderer_, scaled_, nullptr, &screen);
        } else {
            SDL_RenderCopy(renderer_, page_, nullptr, &screen);
        }
        if (pointer.visible) {
            draw_pointer(view.screen, pointer);
        }
    }
    // True whenever a frame is presented, even a black one for a closed page.
    SDL_RenderPresent(renderer_);
    return true;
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
    // Points on the black bars clamp to the nearest edge pixel, and true is still returned.
    x = std::clamp(sx, 0, page_w_ - 1);
    y = std::clamp(sy, 0, page_h_ - 1);
    return true;
}

bool Presenter::window_point(int x, int y, int& window_x, int& window_y) const {
    Layout view{};
    if (!layout(view)) {
        return false;
    }
    // The inverse mapping, from the centre of page pixel (x, y) back to window points.
    double px = view.screen.x + (x + 0.5) * view.screen.w / page_w_;
    double py = view.screen.y + (y + 0.5) * view.screen.h / page_h_;
    window_x = static_cast<int>(std::floor(px * view.window_w / view.output_w));
    window_y = static_cast<int>(std::floor(py * view.window_h / view.output_h));
    return true;
}

// Each pixel's low 4 bits choose its colour from the frame's palette, and the picture is saved as
// PNG under the first free numbered name; the name is returned, or empty with `error` set.
std::string save_screenshot(const FrameView& frame, std::string& error) {
    if (!frame.open || frame.pixels == nullptr || frame.width <= 0 || frame.height <= 0) {
        error = "nothing on the screen to save";
        return {};
    }
    RgbImage image;
    image.width = frame.width;
    image.height = frame.height;
    image.rgb.resize(static_cast<size_t>(frame.width) * frame.height * 3);
    for (size_t i = 0; i < static_cast<size_t>(frame.width) * frame.height; ++i) {
        uint32_t rgb = frame.rgb[frame.pixels[i] & 15];
        image.rgb[i * 3] = static_cast<uint8_t>(rgb >> 16);
        image.rgb[i * 3 + 1] = static_cast<uint8_t>(rgb >> 8);
        image.rgb[i * 3 + 2] = static_cast<uint8_t>(rgb);
    }
    for (int number = 1; number <= 9999; ++number) {
        char name[32];
        std::snprintf(name, sizeof name, "vorlan-%04d.png", number);
        std::error_code ignored;
        // With the error_code form, a failed check reports false, so that name is then tried.
        if (std::filesystem::exists(name, ignored)) {
            continue;
        }
        // Only the first free name is tried; if that save fails the result is empty and save_png's
        // error stands.
        return save_png(name, image, error) ? std::string(name) : std::string();
    }
    error = "every screenshot name from vorlan-0001.png to vorlan-9999.png is taken";
    return {};
}

}  // namespace platform
