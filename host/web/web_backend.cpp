// The browser backend: every frame yields to the browser, which meanwhile delivers the player's
// events and paints the canvas.
#include "host/web/web_backend.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <vector>

#include "host/pacing.h"
#include "host/web/canvas.h"
#include "host/web/key_table.h"
#include "host/web/picture_folder.h"
#include "host/web/touch_gestures.h"
#include "host/web/web_audio.h"
#include "host/web/web_game_pads.h"
#include "machine/clock.h"
#include "machine/graphics/presentation.h"
#include "machine/input_delivery.h"
#include "machine/key_buffer.h"
#include "machine/mouse_driver.h"

namespace host {
namespace {

constexpr const char* screen_element = "#screen";
// A wait in which the player has done nothing for this many frames, and the screen changed in
// few of the last 32 (a blinking cursor at most), is idle: it then yields to the browser only
// every few frames, sleeping for all of them at once, and the player's next event wakes it at
// once. So a waiting menu or a blinking cursor costs a handful of wake-ups a second.
constexpr int idle_after_frames = 35;
constexpr int idle_frames_per_yield = 4;
constexpr int idle_largest_shown_frames = 4;

// clang-format off
// Sleeps like emscripten_sleep, but an event from the player may end the sleep early.
// With `display_frame`, the sleep ends at the browser's next frame instead, where the game then
// shows what it drew at once: one wake-up a frame does both, the time a timer wakes it is not
// wasted, and a hidden page, which has no frames, still wakes by the timer.
EM_JS(void, sleep_until_event, (int ms, int display_frame), {
    Asyncify.handleSleep(function(wakeUp) {
        var timer = 0;
        var frame = 0;
        var wake = function(in_frame) {
            if (Module.vorlanWake === wake) {
                Module.vorlanWake = null;
                clearTimeout(timer);
                cancelAnimationFrame(frame);
                Module.vorlanInDisplayFrame = in_frame === true;
                try {
                    wakeUp();
                } finally {
                    Module.vorlanInDisplayFrame = false;
                }
                if (in_frame === true && Module.vorlanDisplayFrameDone) {
                    Module.vorlanDisplayFrameDone();
                }
            }
        };
        Module.vorlanWake = wake;
        if (display_frame && !document.hidden) {
            frame = requestAnimationFrame(function() { wake(true); });
            timer = setTimeout(wake, Math.max(ms, 50));
        } else {
            timer = setTimeout(wake, ms);
        }
    });
});

// Called from within an event: the game resumes once the event has been dealt with.
EM_JS(void, wake_after_event, (), {
    var wake = Module.vorlanWake;
    if (wake) {
        Promise.resolve().then(wake);
    }
});

// For the page's live region, which a screen reader reads out.
EM_JS(void, tell_page_text_shown, (const char* text), {
    if (Module.onTextShown) {
        Module.onTextShown(UTF8ToString(text));
    }
});

EM_JS(void, page_key_pressed, (int fullscreen), {
    if (Module.onPageKey) {
        Module.onPageKey(fullscreen ? 'fullscreen' : 'save');
    }
});
// clang-format on

uint16_t button_bit(unsigned short button) {
    switch (button) {
        case 0:
            return machine::left_button;
        case 1:
            return machine::middle_button;
        case 2:
            return machine::right_button;
        default:
            return 0;
    }
}

unsigned modifiers_of(const EmscriptenKeyboardEvent& key) {
    return (key.shiftKey ? shift_held : 0) | (key.ctrlKey ? control_held : 0) |
           (key.altKey ? alt_held : 0) | (key.metaKey ? meta_held : 0);
}

class WebBackend;
// The running backend, for the page's own key button.
WebBackend* running = nullptr;

class WebBackend final : public machine::Backend {
public:
    WebBackend();
    WebBackend(const WebBackend&) = delete;
    WebBackend& operator=(const WebBackend&) = delete;
    ~WebBackend() override;

    bool display_available() override { return true; }
    void graphics_opened() override { canvas_.invalidate(); }
    void graphics_closed() override {}
    void frame(int64_t now_us) override;
    // The page's events are taken at frame boundaries, which a polling loop soon reaches; the
    // pointer queue hands them to the mouse driver as the program tests its record.
    void input_polled(int64_t) override {}
    void speaker(int64_t now_us, uint16_t frequency) override { audio_.tone(now_us, frequency); }
    void folder_about_to_be_read(bool listing) override {
        bring_picture_folder_up_to_date(listing);
    }
    void text_shown(const char* text) override { tell_page_text_shown(text); }

    // A key from the page rather than the keyboard (a touch screen has none).
    void key_from_page(machine::DosKey key);

private:
    // What the browser reported, kept until the game's next frame so that the game's state only
    // changes while the game runs.
    struct Input {
        bool is_key;
        machine::DosKey key;
        PointerChange pointer;
    };

    static EM_BOOL on_key(int type, const EmscriptenKeyboardEvent* event, void* self);
    static EM_BOOL on_mouse(int type, const EmscriptenMouseEvent* event, void* self);
    static EM_BOOL on_touch(int type, const EmscriptenTouchEvent* event, void* self);
    static EM_BOOL on_blur(int type, const EmscriptenFocusEvent* event, void* self);

    void keep_pace(int64_t now_us);
    void input_arrived();
    void pointer_at(double client_x, double client_y, bool clamp);
    void note_pointer(const PointerChange& change);
    void hand_over_input();
    void deliver_pointer(const PointerChange& change);

    Canvas canvas_;
    WebAudio audio_;
    TouchGestures touch_;
    WebGamePads pads_;
    std::vector<Input> pending_;
    std::vector<PointerChange> gestures_;
    int calm_frames_ = 0;        // frames since the player did something
    uint32_t shown_frames_ = 0;  // bit n: the frame n frames ago showed something new
    bool idle_ = false;
    int frames_without_yield_ = 0;

    // A tab in the background is woken rarely: it goes on from where it is.
    Pacing pacing_;

    uint16_t buttons_ = 0;
    int pointer_x_ = 0;
    int pointer_y_ = 0;
    // What the mouse driver was last told, so that nothing is told twice.
    bool reported_ = false;
    PointerChange last_reported_{0, 0, 0};
};

WebBackend::WebBackend() {
    running = this;
    machine::mouse_driver_attach(true);
    // Keys reach the game only while its screen has the focus; elsewhere they work the page.
    emscripten_set_keydown_callback(screen_element, this, true, on_key);
    emscripten_set_mousedown_callback(screen_element, this, true, on_mouse);
    // Moves and releases anywhere count, so a button let go beside the screen is not stuck.
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, on_mouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, on_mouse);
    emscripten_set_touchstart_callback(screen_element, this, true, on_touch);
    emscripten_set_touchmove_callback(screen_element, this, true, on_touch);
    emscripten_set_touchend_callback(screen_element, this, true, on_touch);
    emscripten_set_touchcancel_callback(screen_element, this, true, on_touch);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, on_blur);
}

WebBackend::~WebBackend() {
    emscripten_html5_remove_all_event_listeners();
    running = nullptr;
}

void WebBackend::key_from_page(machine::DosKey key) {
    audio_.unlock();
    pending_.push_back(Input{true, key, {}});
    input_arrived();
}

void WebBackend::frame(int64_t now_us) {
    keep_pace(now_us);
    touch_.tick(emscripten_get_now(), gestures_);
    for (const PointerChange& change : gestures_) {
        note_pointer(change);
    }
    gestures_.clear();
    pads_.poll(emscripten_get_now());
    bool input = !pending_.empty();
    hand_over_input();
    bool shown = canvas_.present(machine::visual_frame(), machine::pointer_to_draw());
    bool waiting = input || machine::input_waiting();
    calm_frames_ = waiting ? 0 : calm_frames_ + 1;
    shown_frames_ = (shown_frames_ << 1) | (shown ? 1u : 0u);
    idle_ = calm_frames_ >= idle_after_frames &&
            std::popcount(shown_frames_) <= idle_largest_shown_frames;
}

void WebBackend::input_arrived() {
    if (idle_) {
        idle_ = false;
        calm_frames_ = 0;
        wake_after_event();
    }
}

void WebBackend::keep_pace(int64_t now_us) {
    auto wall_us = static_cast<int64_t>(emscripten_get_now() * 1000.0);
    Pacing::Lead lead = pacing_.lead(now_us, wall_us);
    int64_t ahead = lead.anchored ? 0 : lead.ahead_us;
    int64_t sleep_us = ahead;
    if (idle_) {
        // Behind only because the last sleep was for several frames: go on without one.
        if (++frames_without_yield_ < idle_frames_per_yield && ahead <= 0) {
            return;
        }
        sleep_us += (idle_frames_per_yield - 1) * machine::frame_us;
        frames_without_yield_ = 0;
        sleep_until_event(sleep_us > 0 ? static_cast<int>(sleep_us / 1000) : 0, 0);
        return;
    }
    // The game's frames come a little faster than the display's: behind the wall, it goes on
    // to the next one at once, and every other frame at least the browser gets its turn, to
    // deliver events.
    if (ahead <= 0 && ++frames_without_yield_ < 2) {
        return;
    }
    frames_without_yield_ = 0;
    sleep_until_event(sleep_us > 0 ? static_cast<int>(sleep_us / 1000) : 0, ahead > 0 ? 1 : 0);
}

EM_BOOL WebBackend::on_key(int, const EmscriptenKeyboardEvent* event, void* self) {
    auto* backend = static_cast<WebBackend*>(self);
    backend->audio_.unlock();
    unsigned modifiers = modifiers_of(*event);
    switch (page_key(event->key, modifiers)) {
        case PageKey::toggle_fullscreen:
            // Full screen is only granted within the key's own event.
            if (!event->repeat) {
                page_key_pressed(1);
            }
            return EM_TRUE;
        case PageKey::save_screen:
            if (!event->repeat) {
                page_key_pressed(0);
            }
            return EM_TRUE;
        case PageKey::move_focus:
            // The browser moves the focus on; the game never hears of it.
            return EM_FALSE;
        case PageKey::none:
            break;
    }
    if (auto code = browser_key(event->key, modifiers)) {
        backend->pending_.push_back(Input{true, *code, {}});
        backend->input_arrived();
        // Control keys reach the game and still do what they do in the browser (reload, find).
        return (modifiers & control_held) == 0 ? EM_TRUE : EM_FALSE;
    }
    return EM_FALSE;
}

EM_BOOL WebBackend::on_mouse(int type, const EmscriptenMouseEvent* event, void* self) {
    auto* backend = static_cast<WebBackend*>(self);
    double x = static_cast<double>(event->clientX);
    double y = static_cast<double>(event->clientY);
    if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
        // Beside the screen, the pointer only follows while a button is held.
        backend->pointer_at(x, y, backend->buttons_ != 0);
        return EM_FALSE;
    }
    uint16_t bit = button_bit(event->button);
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) {
        backend->audio_.unlock();
        backend->pointer_at(x, y, true);
        if (bit != 0) {
            backend->buttons_ |= bit;
            backend->note_pointer({backend->pointer_x_, backend->pointer_y_, backend->buttons_});
        }
        return EM_TRUE;
    }
    if (bit == 0 || (backend->buttons_ & bit) == 0) {
        return EM_FALSE;
    }
    backend->pointer_at(x, y, true);
    backend->buttons_ &= static_cast<uint16_t>(~bit);
    backend->note_pointer({backend->pointer_x_, backend->pointer_y_, backend->buttons_});
    return EM_TRUE;
}

EM_BOOL WebBackend::on_touch(int type, const EmscriptenTouchEvent* event, void* self) {
    auto* backend = static_cast<WebBackend*>(self);
    double now = emscripten_get_now();
    if (type == EMSCRIPTEN_EVENT_TOUCHEND) {
        backend->audio_.unlock();
    }
    if (type == EMSCRIPTEN_EVENT_TOUCHCANCEL) {
        backend->touch_.cancelled(backend->gestures_);
    }
    for (int i = 0; i < event->numTouches && type != EMSCRIPTEN_EVENT_TOUCHCANCEL; ++i) {
        const EmscriptenTouchPoint& point = event->touches[i];
        if (!point.isChanged) {
            continue;
        }
        int finger = static_cast<int>(point.identifier);
        int x = 0;
        int y = 0;
        bool on_screen = backend->canvas_.screen_pixel(
            static_cast<double>(point.clientX), static_cast<double>(point.clientY), true, x, y);
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART && on_screen) {
            backend->touch_.finger_down(now, finger, x, y, backend->gestures_);
        } else if (type == EMSCRIPTEN_EVENT_TOUCHMOVE && on_screen) {
            backend->touch_.finger_moved(now, finger, x, y, backend->gestures_);
        } else if (type == EMSCRIPTEN_EVENT_TOUCHEND) {
            backend->touch_.finger_up(now, finger, backend->gestures_);
        }
    }
    for (const PointerChange& change : backend->gestures_) {
        backend->note_pointer(change);
    }
    backend->gestures_.clear();
    // Taken here: no scrolling, no zoom and no mouse events made up from the touch.
    return EM_TRUE;
}

EM_BOOL WebBackend::on_blur(int, const EmscriptenFocusEvent*, void* self) {
    auto* backend = static_cast<WebBackend*>(self);
    // Buttons let go while the page had no focus would never be reported.
    if (backend->buttons_ != 0) {
        backend->buttons_ = 0;
        backend->note_pointer({backend->pointer_x_, backend->pointer_y_, 0});
    }
    backend->touch_.cancelled(backend->gestures_);
    return EM_FALSE;
}

void WebBackend::pointer_at(double client_x, double client_y, bool clamp) {
    int x = 0;
    int y = 0;
    if (!canvas_.screen_pixel(client_x, client_y, clamp, x, y)) {
        return;
    }
    pointer_x_ = x;
    pointer_y_ = y;
    note_pointer({pointer_x_, pointer_y_, buttons_});
}

void WebBackend::note_pointer(const PointerChange& change) {
    pending_.push_back(Input{false, {}, change});
    input_arrived();
}

void WebBackend::hand_over_input() {
    for (const Input& input : pending_) {
        if (input.is_key) {
            machine::queue_key(input.key.ascii, input.key.scan);
        } else {
            deliver_pointer(input.pointer);
        }
    }
    pending_.clear();
}

// The one place where the pointer goes on to the mouse driver: through the shared queue, which
// hands each event over as the program tests the mouse record.
void WebBackend::deliver_pointer(const PointerChange& change) {
    if (reported_ && change == last_reported_) {
        return;
    }
    reported_ = true;
    last_reported_ = change;
    machine::queue_pointer(change.x, change.y, change.buttons);
}

}  // namespace

std::unique_ptr<machine::Backend> make_web_backend() {
    return std::make_unique<WebBackend>();
}

}  // namespace host

// The page's on-screen keys: `ascii`, or 0 and the scan code of an extended key.
extern "C" EMSCRIPTEN_KEEPALIVE void vorlan_press_key(int ascii, int scan) {
    if (host::running != nullptr && ascii >= 0 && ascii < 128 && scan >= 0 && scan < 256) {
        host::running->key_from_page(
            machine::DosKey{static_cast<uint8_t>(ascii), static_cast<uint8_t>(scan)});
    }
}
