// The desktop backend: the machine shown in a window, heard through the sound card and played
// with the keyboard, the mouse and game pads, with virtual time held to the wall clock.
#include "host/sdl/sdl_backend.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <thread>

#include "host/pacing.h"
#include "host/sdl/audio.h"
#include "host/sdl/event_pump.h"
#include "host/sdl/frame_stats.h"
#include "host/sdl/game_pad.h"
#include "host/sdl/pointer_reports.h"
#include "host/sdl/screenshot.h"
#include "host/sdl/video.h"
#include "host/sdl/window.h"
#include "host/sdl/window_notice.h"
#include "machine/clock.h"
#include "machine/graphics/presentation.h"
#include "machine/input_delivery.h"
#include "machine/mouse_driver.h"

namespace host {
namespace {

// After this many frames with nothing new to show and the speaker silent, the game may run
// `resting_lead_us` ahead of the wall and sleep that long at once: fewer wake-ups while it
// waits for the player, whose input ends the sleep.
constexpr int frames_before_rest = 35;
constexpr int64_t resting_lead_us = 3 * machine::frame_us;

int64_t wall_us() {
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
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
    // How far virtual time is ahead of the wall (negative: behind), after sleeping off a lead.
    int64_t keep_pace(int64_t now_us);

    SdlOptions options_;
    std::optional<bool> video_;
    std::unique_ptr<GameWindow> window_;
    std::unique_ptr<SpeakerAudio> audio_;
    PointerReports pointer_;
    std::unique_ptr<GamePads> pads_;
    Pacing pacing_;
    FrameStats stats_;
    int quiet_frames_ = 0;
    bool speaker_sounding_ = false;
};

SdlBackend::SdlBackend(const SdlOptions& options) : options_(options) {
    SDL_SetHint(SDL_HINT_APP_NAME, "VORLAN");
    // A puzzle left waiting for a key should not keep the screen awake.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    set_screenshot_folders(options.screenshot_folders);
    audio_ = SpeakerAudio::open();
    machine::mouse_driver_attach(true);
}

SdlBackend::~SdlBackend() {
    pads_.reset();
    window_.reset();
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
        window_->follow_screen_shape();
        return;
    }
    // Graphics are not opened without a display; a window that cannot be made takes the
    // display away, and the opening reports it.
    if (!display_available()) {
        return;
    }
    window_ = GameWindow::open(options_.scale, options_.fullscreen);
    if (window_ == nullptr) {
        video_ = false;
        return;
    }
    if (pads_ == nullptr) {
        // Pads already plugged in are reported as plugged at the next pump.
        pads_ = std::make_unique<GamePads>();
    }
    // Where the game put its pointer before there was a window does not move the real one.
    pointer_.start();
    pacing_.forget();
}

void SdlBackend::graphics_closed() {
    if (window_ != nullptr) {
        // Full screen is kept for the next window, as the player left it.
        options_.fullscreen = window_->fullscreen();
    }
    window_.reset();
    pacing_.forget();
}

void SdlBackend::frame(int64_t now_us) {
    if (window_ == nullptr) {
        return;
    }
    int64_t ahead_us = keep_pace(now_us);
    pump_events(*window_, pointer_, *pads_, options_.file_dropped);
    pads_->poll(static_cast<double>(now_us) / 1000.0);
    update_window_title(window_->sdl());
    pointer_.follow_warp(*window_);
    bool presented =
        window_->presenter().present(machine::visual_frame(), machine::pointer_to_draw());
    quiet_frames_ = presented ? 0 : std::min(quiet_frames_ + 1, frames_before_rest);
    stats_.frame(presented, ahead_us);
    if (audio_ != nullptr) {
        audio_->reached(now_us);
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
    Pacing::Lead lead = pacing_.lead(now_us, wall_us());
    if (lead.anchored) {
        if (lead.slipped) {
            stats_.slipped();
        }
        return lead.ahead_us;
    }
    if (quiet_frames_ >= frames_before_rest && !speaker_sounding_) {
        if (lead.ahead_us < resting_lead_us) {
            return lead.ahead_us;
        }
        // Peeks without taking: input that arrives ends the rest, and virtual time gives up
        // its lead so that the answer to it is shown at once.
        if (SDL_WaitEventTimeout(nullptr, static_cast<int>(lead.ahead_us / 1000)) == 1) {
            pacing_.anchor(now_us, wall_us());
            return 0;
        }
        return lead.ahead_us;
    }
    if (lead.ahead_us > 0) {
        std::this_thread::sleep_for(std::chrono::microseconds(lead.ahead_us));
    }
    return lead.ahead_us;
}

}  // namespace

std::unique_ptr<machine::Backend> make_sdl_backend(const SdlOptions& options) {
    return std::make_unique<SdlBackend>(options);
}

}  // namespace host
