// Pointer input on its way from the window system to the emulated mouse driver, handed over as
// the program tests the mouse record, so that a later movement never overwrites a click.
//
// A backend calls queue_pointer() for every pointer report of its window system, in order, and
// draws pointer_to_draw(). Everything else is the platform's: the mouse calls hand the next
// event to the driver as the program tests the record, and the virtual clock lets events the
// program is not looking at reach the driver on their own. Keys do not pass through here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>

#include "machine/mouse_driver.h"

namespace machine {

// The pointer at screen pixel (x, y) with `buttons` held (left_button | right_button | ...).
struct PointerEvent {
    int x = 0;
    int y = 0;
    uint16_t buttons = 0;
};

// The ordered, bounded queue and when its front is due, apart from the driver and the clock.
class PointerQueue {
public:
    static constexpr std::size_t capacity = 64;
    // While the program watches the record, one event per report of a fast mouse: long enough
    // for a loop to test the record again and still find the event it was just given.
    static constexpr int64_t report_interval_us = 2'000;
    // An event the program has not come for within this long reaches the driver anyway, as it
    // would have on the original machine; a screen that never looks at the mouse leaves no
    // stale click for the next one.
    static constexpr int64_t unwatched_us = 250'000;

    struct Entry {
        PointerEvent event;
        int64_t queued_us;
        uint32_t stamp;  // whatever the caller needs to know later; a merge keeps the newest
    };

    // Queues `event`. Consecutive movements merge; when the queue is full, a movement is
    // dropped, and when it holds nothing but button changes, the oldest is returned to be
    // handed over at once.
    std::optional<Entry> push(const PointerEvent& event, int64_t now_us, uint32_t stamp);
    // The front entry when it is due at `now_us`: `tested` says whether the program has tested
    // the record since the previous hand-over.
    std::optional<Entry> take(int64_t now_us, bool tested);

    std::size_t size() const { return entries_.size(); }
    void clear();

private:
    bool is_movement(std::size_t index) const;
    Entry hand_over_front(int64_t now_us);

    std::deque<Entry> entries_;
    uint16_t handed_buttons_ = 0;
    std::optional<int64_t> handed_us_;
};

// Backend side: the window system reported the pointer at screen pixel (x, y).
void queue_pointer(int x, int y, uint16_t buttons);
// Whether events are queued that the driver has not been handed yet.
bool pointer_input_waiting();
// The pointer the window should show: where the real one is now, held to the driver's range,
// unless the program has moved it since; visible as the driver says.
PointerView pointer_to_draw();

// Platform side: the program is about to read the mouse record.
void hand_over_pointer_before_test();
// Platform side, at every turn of the clock: events nobody came for reach the driver.
void hand_over_overdue_pointer();
// Nothing queued; the driver's power-on does it.
void clear_pointer_queue();

}  // namespace machine
