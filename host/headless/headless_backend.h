// The backend without a window, for tests, tools and benchmarks: scripted input, an idle hook,
// recorded frames and speaker events, and virtual time that never waits for the wall clock.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "machine/backend.h"

namespace host {

// Thrown when the program waits for input that the script will never give.
struct HeadlessStall : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct RecordedFrame {
    int64_t time_us;
    int width;
    int height;
    std::vector<uint8_t> pixels;
    std::array<uint32_t, 16> rgb;
};

struct ToneEvent {
    int64_t time_us;
    uint16_t frequency;  // 0: the speaker stops
};

class HeadlessBackend : public machine::Backend {
public:
    HeadlessBackend();

    // Scripted input. "When waiting" items are given one at a time, each at a test of the
    // keyboard or the mouse while no key and no pointer event is waiting; timed items when
    // their time has come. Pointer input goes through the same queue as a window's, so two
    // events given at one time reach the mouse driver as the program tests its record.
    void key_when_waiting(uint8_t ascii, uint8_t scan = 0);
    void key_at(int64_t time_us, uint8_t ascii, uint8_t scan = 0);
    // The pointer at screen pixel (x, y) with `buttons` held (1 left, 2 right, 4 middle).
    void mouse_when_waiting(int x, int y, uint16_t buttons);
    void mouse_at(int64_t time_us, int x, int y, uint16_t buttons);
    // Called at every test of the keyboard or mouse while the script is empty and nothing is
    // waiting; it may give input with the functions below.
    void set_idle_hook(std::function<void()> hook) { idle_hook_ = std::move(hook); }
    void press_key(uint8_t ascii, uint8_t scan = 0);
    void move_mouse(int x, int y, uint16_t buttons);

    void set_display_available(bool available) { display_available_ = available; }
    // The display answers, but its window cannot be made.
    void set_window_fails(bool fails) { window_fails_ = fails; }
    void set_mouse_attached(bool attached);
    void set_recording(bool on) { recording_ = on; }
    // Virtual time the program may wait with nothing given before the run counts as stalled.
    void set_stall_limit_us(int64_t limit) { stall_limit_us_ = limit; }

    const std::vector<RecordedFrame>& frames() const { return frames_; }
    const std::vector<ToneEvent>& tones() const { return tones_; }
    // Every line the program asked to have read aloud, in order.
    const std::vector<std::string>& announced() const { return announced_; }

    bool display_available() override { return display_available_; }
    void graphics_opened() override;
    void graphics_closed() override {}
    void frame(int64_t now_us) override;
    void input_polled(int64_t now_us) override;
    void speaker(int64_t now_us, uint16_t frequency) override;
    void text_shown(const char* text) override { announced_.emplace_back(text); }

private:
    struct Input {
        int64_t time_us;
        bool is_key;
        uint8_t ascii;
        uint8_t scan;
        int x;
        int y;
        uint16_t buttons;
    };
    void give(const Input& input);
    void give_due(int64_t now_us);

    std::deque<Input> waiting_;
    std::deque<Input> timed_;
    std::function<void()> idle_hook_;
    bool display_available_ = true;
    bool window_fails_ = false;
    bool recording_ = false;
    int64_t stall_limit_us_ = 60'000'000;
    int64_t last_input_us_ = 0;
    uint64_t given_ = 0;
    uint64_t last_version_ = ~uint64_t{0};
    std::vector<RecordedFrame> frames_;
    std::vector<ToneEvent> tones_;
    std::vector<std::string> announced_;
};

}  // namespace host
