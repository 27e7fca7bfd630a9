// The backend without a window: scripted input, an idle hook, recorded frames and tones.
#include "host/headless/headless_backend.h"

#include <string>

#include "machine/graphics/presentation.h"
#include "machine/input_delivery.h"
#include "machine/key_buffer.h"
#include "machine/mouse_driver.h"

namespace host {

HeadlessBackend::HeadlessBackend() {
    machine::mouse_driver_attach(true);
}

void HeadlessBackend::set_mouse_attached(bool attached) {
    machine::mouse_driver_attach(attached);
}

void HeadlessBackend::graphics_opened() {
    if (window_fails_) {
        display_available_ = false;
    }
}

void HeadlessBackend::key_when_waiting(uint8_t ascii, uint8_t scan) {
    waiting_.push_back(Input{0, true, ascii, scan, 0, 0, 0});
}

void HeadlessBackend::key_at(int64_t time_us, uint8_t ascii, uint8_t scan) {
    timed_.push_back(Input{time_us, true, ascii, scan, 0, 0, 0});
}

void HeadlessBackend::mouse_when_waiting(int x, int y, uint16_t buttons) {
    waiting_.push_back(Input{0, false, 0, 0, x, y, buttons});
}

void HeadlessBackend::mouse_at(int64_t time_us, int x, int y, uint16_t buttons) {
    timed_.push_back(Input{time_us, false, 0, 0, x, y, buttons});
}

void HeadlessBackend::press_key(uint8_t ascii, uint8_t scan) {
    give(Input{0, true, ascii, scan, 0, 0, 0});
}

void HeadlessBackend::move_mouse(int x, int y, uint16_t buttons) {
    give(Input{0, false, 0, 0, x, y, buttons});
}

void HeadlessBackend::give(const Input& input) {
    ++given_;
    if (input.is_key) {
        machine::queue_key(input.ascii, input.scan);
    } else {
        machine::queue_pointer(input.x, input.y, input.buttons);
    }
}

void HeadlessBackend::give_due(int64_t now_us) {
    while (!timed_.empty() && timed_.front().time_us <= now_us) {
        give(timed_.front());
        timed_.pop_front();
    }
}

void HeadlessBackend::frame(int64_t now_us) {
    give_due(now_us);
    if (!recording_) {
        return;
    }
    machine::FrameView view = machine::visual_frame();
    if (!view.open || view.version == last_version_) {
        return;
    }
    last_version_ = view.version;
    frames_.push_back(RecordedFrame{
        now_us, view.width, view.height,
        std::vector<uint8_t>(view.pixels, view.pixels + view.width * view.height), view.rgb});
}

void HeadlessBackend::input_polled(int64_t now_us) {
    uint64_t before = given_;
    give_due(now_us);
    // Each waits for the pointer events before it to reach the driver, in the script's order.
    // A key waits for the last one to be read; a mouse event comes at the next test, since a
    // menu driven by the mouse does not read keys until the mouse has spoken.
    bool pointer_waiting = machine::input_waiting();
    if (!waiting_.empty()) {
        if (!pointer_waiting && (!waiting_.front().is_key || machine::keyboard_pending() == 0)) {
            give(waiting_.front());
            waiting_.pop_front();
        }
    } else if (idle_hook_ && machine::keyboard_pending() == 0 && !pointer_waiting) {
        idle_hook_();
    }
    if (given_ != before || !timed_.empty()) {
        last_input_us_ = now_us;
        return;
    }
    if (now_us - last_input_us_ > stall_limit_us_) {
        throw HeadlessStall("the program waits for input that will never come (at " +
                            std::to_string(now_us / 1000) + " ms of virtual time)");
    }
}

void HeadlessBackend::speaker(int64_t now_us, uint16_t frequency) {
    tones_.push_back(ToneEvent{now_us, frequency});
}

}  // namespace host
