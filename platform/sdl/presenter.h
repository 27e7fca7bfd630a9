// The window's picture: the visual page at the display's true shape with sharp pixels, the
// mouse pointer drawn over it, and the mapping between window points and screen pixels.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/graphics/presentation.h"
#include "platform/mouse_driver.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace platform {

class Presenter {
public:
    // Null, with the reason in `error`, when the window cannot be drawn into.
    static std::unique_ptr<Presenter> create(SDL_Window* window, std::string& error);
    Presenter(const Presenter&) = delete;
    Presenter& operator=(const Presenter&) = delete;
    ~Presenter();

    // Shows the frame with the pointer over it, unless neither changed since the last time;
    // true when it did.
    bool present(const FrameView& frame, const PointerView& pointer);
    // The window was resized or uncovered: the next present draws again.
    void invalidate() { stale_ = true; }
    // The renderer lost its textures (a device reset): they are made again.
    void textures_lost();

    // The screen pixel under a window point (in SDL's window coordinates), clamped to the
    // screen; false while nothing has been shown.
    bool screen_pixel(int window_x, int window_y, int& x, int& y) const;
    // The window point at the centre of a screen pixel.
    bool window_point(int x, int y, int& window_x, int& window_y) const;

private:
    struct Rect {
        int x, y, w, h;
    };
    // Where the screen lands in the renderer's output, and the sizes that mapping depends on.
    struct Layout {
        int output_w, output_h;  // drawable pixels
        int window_w, window_h;  // window points
        Rect screen;             // drawable pixels
    };

    Presenter(SDL_Window* window, SDL_Renderer* renderer);
    bool layout(Layout& out) const;
    void upload_page(const FrameView& frame);
    void prepare_scaled(const Rect& screen);
    void draw_pointer(const Rect& screen, const PointerView& pointer);
    void destroy_textures();

    SDL_Window* window_;
    SDL_Renderer* renderer_;
    bool render_targets_;
    int max_texture_w_ = 0;
    int max_texture_h_ = 0;
    SDL_Texture* page_ = nullptr;    // the visual page, one texel a pixel
    SDL_Texture* scaled_ = nullptr;  // the page blown up by whole numbers
    SDL_Texture* arrow_ = nullptr;
    int page_w_ = 0;
    int page_h_ = 0;
    int scaled_w_ = 0;
    int scaled_h_ = 0;
    // What the window shows now.
    bool stale_ = true;
    bool shown_open_ = false;
    uint64_t shown_version_ = 0;
    PointerView shown_pointer_;
    int aspect_w_ = 4;
    int aspect_h_ = 3;
};

// Saves the visual page at its own resolution as vorlan-NNNN.png in the current directory,
// taking the first unused number. Returns the name, or an empty one with the reason in `error`.
std::string save_screenshot(const FrameView& frame, std::string& error);

}  // namespace platform
