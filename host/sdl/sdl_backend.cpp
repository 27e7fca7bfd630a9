// The desktop backend: a window, keyboard, mouse and sound through SDL, with virtual time held
// to the wall clock.
#include "host/sdl/sdl_backend.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <thread>

#include "host/image_file.h"
#include "host/screenshot_file.h"
#include "host/sdl/audio.h"
#include "host/sdl/frame_stats.h"
#include "host/sdl/keymap.h"
#include "host/sdl/presenter.h"
#include "host/sdl/quiet_stderr.h"
#include "machine/clock.h"
#include "machine/console.h"
#include "machine/graphics/presentation.h"
#include "machine/input_queue.h"
#include "machine/keyboard.h"
#include "machine/mouse_driver.h"

namespace host {
namespace {

using WallClock = std::chrono::steady_clock;

// Window sizes are whole multiples of a 640 x 480 screen.
constexpr int base_width = 640;
constexpr int base_height = 480;
constexpr int largest_scale = 16;
constexpr double desktop_share = 0.85;
// Further behind the wall than this, the game is slow rather than late: it goes on from where
// it is instead of racing to catch up. So far ahead can only mean the clock started again.
constexpr int64_t largest_lag_us = 100'000;
constexpr int64_t largest_lead_us = 1'000'000;
// After this many frames with nothing new to show and the speaker silent, the game may run
// `resting_lead_us` ahead of the wall and sleep that long at once: fewer wake-ups while it
// waits for the player, whose input ends the sleep.
constexpr int frames_before_rest = 35;
constexpr int64_t resting_lead_us = 3 * machine::frame_us;

uint16_t button_bit(uint8_t button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return machine::left_button;
        case SDL_BUTTON_RIGHT:
            return machine::right_button;
        case SDL_BUTTON_MIDDLE:
            return machine::middle_button;
        default:
            return 0;
    }
}

bool is_screenless(const char* driver) {
    return SDL_strcasecmp(driver, "offscreen") == 0 || SDL_strcasecmp(driver, "dummy") == 0 ||
           SDL_strcasecmp(driver, "evdev") == 0;
}

// Whether video starts on something a player can see. SDL falls back on its screenless drivers
// when no display answers; those count only when asked for by name.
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

// A display server that has just started may hang up on a client while another connects, so a
// named display gets a few tries over about half a second.
bool open_video() {
    constexpr int tries = 6;
    constexpr auto between_tries = std::chrono::milliseconds(100);
    bool named = SDL_getenv("DISPLAY") != nullptr || SDL_getenv("WAYLAND_DISPLAY") != nullptr;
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

class SdlBackend final : public machine::Backend {
public:
    explicit SdlBackend(const SdlOptions& options);
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;
    ~SdlBackend() override;

    bool display_available() override;
    void graphics_opened() override;
    void graphics_closed() override;
    void frame(int64_t now_us) override;
    // The window's events are taken at frame boundaries, which a polling loop soon reaches;
    // the pointer queue hands them to the mouse driver as the program tests its record.
    void input_polled(int64_t) override {}
    void speaker(int64_t now_us, uint16_t frequency) override;

private:
    bool open_window();
    void window_failed(const char* what);
    void close_window();
    void follow_screen_shape();
    // How far virtual time is ahead of the wall (negative: behind), after sleeping off a lead.
    int64_t keep_pace(int64_t now_us);
    void pump_events(bool warp_pending);
    void window_event(const SDL_WindowEvent& event);
    void key_down(const SDL_KeyboardEvent& key);
    void pointer_input(int window_x, int window_y);
    void follow_warp();
    void toggle_fullscreen();
    void screenshot();

    SdlOptions options_;
    bool fullscreen_;
    std::optional<bool> video_;
    SDL_Window* window_ = nullptr;
    std::unique_ptr<Presenter> presenter_;
    std::unique_ptr<SpeakerAudio> audio_;
    FrameStats stats_;
    int quiet_frames_ = 0;
    bool speaker_sounding_ = false;
    int aspect_w_ = 4;
    int aspect_h_ = 3;

    // Virtual time `anchor_virtual_us_` was wall time `anchor_wall_`.
    bool anchored_ = false;
    int64_t anchor_virtual_us_ = 0;
    WallClock::time_point anchor_wall_;

    uint16_t buttons_ = 0;
    // What the mouse driver was last told, so that nothing is told twice.
    bool reported_ = false;
    int reported_x_ = 0;
    int reported_y_ = 0;
    uint16_t reported_buttons_ = 0;
    uint32_t warp_serial_ = 0;
};

SdlBackend::SdlBackend(const SdlOptions& options)
    : options_(options), fullscreen_(options.fullscreen) {
    SDL_SetHint(SDL_HINT_APP_NAME, "VORLAN");
    // A puzzle left waiting for a key should not keep the screen awake.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    audio_ = SpeakerAudio::open();
    machine::mouse_driver_attach(true);
}

SdlBackend::~SdlBackend() {
    close_window();
    audio_.reset();
    SDL_Quit();
}

bool SdlBackend::display_available() {
    if (!video_) {
        video_ = open_video();
    }
    return *video_;
}

void SdlBackend::graphics_opened() {
    if (window_ != nullptr) {
        follow_screen_shape();
        presenter_->invalidate();
        return;
    }
    // Graphics are not opened without a display; a window that cannot be made takes the
    // display away, and the opening reports it.
    if (display_available() && !open_window()) {
        video_ = false;
    }
}

void SdlBackend::graphics_closed() {
    close_window();
}

void SdlBackend::window_failed(const char* what) {
    std::fprintf(stderr, "vorlan: %s: %s\n", what, SDL_GetError());
}

bool SdlBackend::open_window() {
    machine::FrameView frame = machine::visual_frame();
    if (frame.aspect_width > 0 && frame.aspect_height > 0) {
        aspect_w_ = frame.aspect_width;
        aspect_h_ = frame.aspect_height;
    }
    int scale = std::min(options_.scale, largest_scale);
    if (scale <= 0) {
        scale = 1;
        SDL_DisplayMode desktop{};
        if (SDL_GetDesktopDisplayMode(0, &desktop) == 0) {
            while (scale < largest_scale && (scale + 1) * base_width <= desktop.w * desktop_share &&
                   (scale + 1) * base_height <= desktop.h * desktop_share) {
                ++scale;
            }
        }
    }
    int height = scale * base_height;
    int width = height * aspect_w_ / aspect_h_;
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (fullscreen_) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    window_ = SDL_CreateWindow("VORLAN", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                               height, flags);
    if (window_ == nullptr) {
        window_failed("cannot open a window");
        return false;
    }
    SDL_SetWindowMinimumSize(window_, base_width / 4, base_height / 4);
    std::string error;
    presenter_ = Presenter::create(window_, error);
    if (presenter_ == nullptr) {
        SDL_DestroyWindow(window_);
        window_ = nullptr;
        SDL_SetError("%s", error.c_str());
        window_failed("cannot draw into the window");
        return false;
    }
    SDL_ShowCursor(SDL_DISABLE);
    SDL_StartTextInput();
    // Where the game put its pointer before there was a window does not move the real one.
    warp_serial_ = machine::mouse_pointer().warp_serial;
    reported_ = false;
    buttons_ = 0;
    anchored_ = false;
    return true;
}

void SdlBackend::close_window() {
    if (window_ == nullptr) {
        return;
    }
    SDL_StopTextInput();
    presenter_.reset();
    SDL_DestroyWindow(window_);
    window_ = nullptr;
    SDL_ShowCursor(SDL_ENABLE);
    anchored_ = false;
}

void SdlBackend::follow_screen_shape() {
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

void SdlBackend::frame(int64_t now_us) {
    if (window_ == nullptr) {
        return;
    }
    int64_t ahead_us = keep_pace(now_us);
    pump_events(machine::mouse_pointer().warp_serial != warp_serial_);
    follow_warp();
    bool presented = presenter_->present(machine::visual_frame(), machine::pointer_to_draw());
    quiet_frames_ = presented ? 0 : std::min(quiet_frames_ + 1, frames_before_rest);
    stats_.frame(presented, ahead_us);
    if (audio_ != nullptr) {
        audio_->rest_if_silent();
    }
}

void SdlBackend::speaker(int64_t now_us, uint16_t frequency) {
    speaker_sounding_ = frequency != 0;
    if (audio_ != nullptr) {
        audio_->tone(now_us, frequency);
    }
}

int64_t SdlBackend::keep_pace(int64_t now_us) {
    WallClock::time_point wall = WallClock::now();
    int64_t ahead = 0;
    if (anchored_) {
        auto wall_us =
            std::chrono::duration_cast<std::chrono::microseconds>(wall - anchor_wall_).count();
        ahead = (now_us - anchor_virtual_us_) - wall_us;
    }
    if (!anchored_ || ahead < -largest_lag_us || ahead > largest_lead_us) {
        if (anchored_ && ahead < -largest_lag_us) {
            stats_.slipped();
        }
        anchored_ = true;
        anchor_virtual_us_ = now_us;
        anchor_wall_ = wall;
        return ahead;
    }
    if (quiet_frames_ >= frames_before_rest && !speaker_sounding_) {
        if (ahead < resting_lead_us) {
            return ahead;
        }
        // Peeks without taking: input that arrives ends the rest, and virtual time gives up
        // its lead so that the answer to it is shown at once.
        if (SDL_WaitEventTimeout(nullptr, static_cast<int>(ahead / 1000)) == 1) {
            anchor_virtual_us_ = now_us;
            anchor_wall_ = WallClock::now();
            return 0;
        }
        return ahead;
    }
    if (ahead > 0) {
        std::this_thread::sleep_for(std::chrono::microseconds(ahead));
    }
    return ahead;
}

// While the program has moved the pointer and the real one does not follow yet, the motions
// still waiting describe where the pointer was before: they would undo the move.
void SdlBackend::pump_events(bool warp_pending) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT:
                throw machine::ProgramExit{1};
            case SDL_WINDOWEVENT:
                window_event(event.window);
                break;
            case SDL_KEYDOWN:
                key_down(event.key);
                break;
            case SDL_TEXTINPUT:
                for (char c : typed_characters(event.text.text)) {
                    machine::keyboard_push(static_cast<uint8_t>(c), 0);
                }
                break;
            case SDL_MOUSEMOTION:
                if (!warp_pending) {
                    pointer_input(event.motion.x, event.motion.y);
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                uint16_t bit = button_bit(event.button.button);
                if (bit == 0) {
                    break;
                }
                // A move that came with the button goes first, so each event is one change.
                pointer_input(event.button.x, event.button.y);
                if (event.type == SDL_MOUSEBUTTONDOWN) {
                    buttons_ |= bit;
                } else {
                    buttons_ &= static_cast<uint16_t>(~bit);
                }
                pointer_input(event.button.x, event.button.y);
                break;
            }
            case SDL_DROPFILE:
                if (options_.file_dropped && event.drop.file != nullptr) {
                    options_.file_dropped(event.drop.file);
                }
                SDL_free(event.drop.file);
                break;
            case SDL_DROPTEXT:
                // Text dragged onto the window is no photo, but it is ours to free.
                SDL_free(event.drop.file);
                break;
            default:
                break;
        }
    }
}

void SdlBackend::window_event(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_RESTORED:
            presenter_->invalidate();
            break;
        default:
            break;
    }
}

void SdlBackend::key_down(const SDL_KeyboardEvent& key) {
    switch (window_key(key.keysym.scancode, key.keysym.mod)) {
        case WindowKey::toggle_fullscreen:
            if (key.repeat == 0) {
                toggle_fullscreen();
            }
            return;
        case WindowKey::screenshot:
            if (key.repeat == 0) {
                screenshot();
            }
            return;
        case WindowKey::none:
            break;
    }
    if (auto code = key_press(key.keysym.scancode, key.keysym.sym, key.keysym.mod)) {
        machine::keyboard_push(code->ascii, code->scan);
    }
}

void SdlBackend::pointer_input(int window_x, int window_y) {
    int x = 0;
    int y = 0;
    if (!presenter_->screen_pixel(window_x, window_y, x, y)) {
        return;
    }
    if (reported_ && x == reported_x_ && y == reported_y_ && buttons_ == reported_buttons_) {
        return;
    }
    reported_ = true;
    reported_x_ = x;
    reported_y_ = y;
    reported_buttons_ = buttons_;
    machine::queue_pointer(x, y, buttons_);
}

void SdlBackend::follow_warp() {
    machine::PointerView pointer = machine::mouse_pointer();
    if (pointer.warp_serial == warp_serial_) {
        return;
    }
    warp_serial_ = pointer.warp_serial;
    // Only a pointer that is over the window is ours to move.
    if (SDL_GetMouseFocus() != window_) {
        return;
    }
    int window_x = 0;
    int window_y = 0;
    if (presenter_->window_point(pointer.x, pointer.y, window_x, window_y)) {
        SDL_WarpMouseInWindow(window_, window_x, window_y);
        // The motion the warp makes lands on this pixel: nothing new for the driver.
        reported_ = true;
        reported_x_ = pointer.x;
        reported_y_ = pointer.y;
        reported_buttons_ = buttons_;
    }
}

void SdlBackend::toggle_fullscreen() {
    fullscreen_ = !fullscreen_;
    SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    presenter_->invalidate();
}

void SdlBackend::screenshot() {
    RgbImage picture = screen_picture(machine::visual_frame());
    if (picture.width == 0) {
        std::fprintf(stderr, "vorlan: screenshot not saved: nothing on the screen to save\n");
        return;
    }
    SavedFile saved = save_numbered_png(screenshot_folders(),
                                        [&picture](const std::string& path, std::string& error) {
                                            return save_png(path.c_str(), picture, error);
                                        });
    if (saved.path.empty()) {
        std::fprintf(stderr, "vorlan: screenshot not saved: %s\n", saved.refused.c_str());
    } else if (saved.moved) {
        std::fprintf(stderr, "vorlan: screenshot saved as %s (%s)\n", saved.path.c_str(),
                     saved.refused.c_str());
    } else {
        std::fprintf(stderr, "vorlan: screenshot saved as %s\n", saved.path.c_str());
    }
}

}  // namespace

std::unique_ptr<machine::Backend> make_sdl_backend(const SdlOptions& options) {
    return std::make_unique<SdlBackend>(options);
}

}  // namespace host
