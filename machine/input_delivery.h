// When input reaches the emulated machine. This module alone decides it; the clock, the
// keyboard and mouse calls, and every backend call into it.
//
// Keys and pointer reports from the host wait here in one queue, in the order they came, each
// stamped with the virtual time it came. On the original machine the program polled far
// faster than a mouse reported, so it saw every event at the moment it happened; here the host
// reports a frame's events at once, so:
//   - the mouse driver is handed the next pointer event only when the program tests the mouse
//     record after the previous one (and no sooner than a fast mouse reports): a movement never
//     overwrites a click. Clicks reported together with it came faster than any program
//     tests, so they reach the driver with it, and the record shows the last of them, as it
//     would have;
//   - a key reaches the key buffer once everything queued before it has reached the machine;
//     a keyboard test hands the driver the pointer events queued before a key first;
//   - an event nobody comes for within `unwatched_us` reaches the machine on its own, so a
//     screen that never looks at the mouse leaves no stale click for the next one;
//   - an event belongs to the moment it happened: where the program forgets what came before
//     (it clears the mouse record, or starts a wait that ignores earlier events), what came
//     since the program last tested the record reaches the machine first and is forgotten with
//     it. A click that had come by that test is the program's still: it saw the record then
//     and would have found the click, had a fast mouse not held it back.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>

#include "machine/key_buffer.h"
#include "machine/mouse_driver.h"

namespace machine {

// The pointer at screen pixel (x, y) with `buttons` held (left_button | right_button | ...).
struct PointerEvent {
    int x = 0;
    int y = 0;
    uint16_t buttons = 0;
};

// The ordered, bounded queue and when its front is due, apart from the driver and the clock.
class InputQueue {
public:
    static constexpr std::size_t capacity = 64;
    // While the program watches the record, one event per report of a fast mouse: long enough
    // for a loop to test the record again and still find the event it was just given.
    static constexpr int64_t report_interval_us = 2'000;
    static constexpr int64_t unwatched_us = 250'000;

    struct Entry {
        bool is_key = false;
        DosKey key{};
        PointerEvent event;
        // False when only the buttons count: the pointer is where the program put it.
        bool has_position = true;
        int64_t queued_us = 0;
        uint32_t stamp = 0;  // whatever the caller needs to know later; a merge keeps the newest
    };

    // Queues an entry. Consecutive movements merge; when the queue is full, a movement is
    // dropped, and when it holds nothing else, the oldest entry is returned to be handed over
    // at once.
    std::optional<Entry> push(const Entry& entry);
    // The front entry when it is a pointer event due at `now_us`: `tested` says whether the
    // program has tested the record since the previous hand-over.
    std::optional<Entry> take_pointer(int64_t now_us, bool tested);
    // The front entry when it is a key.
    std::optional<Entry> take_key();
    // The front entry, whatever it is and whenever it came.
    std::optional<Entry> take_front(int64_t now_us);
    const Entry* front() const { return entries_.empty() ? nullptr : &entries_.front(); }
    // Whether the front entry is a pointer event that changes no button.
    bool front_is_movement() const { return !entries_.empty() && is_movement(0); }
    // How many entries from the front came at `queued_us` up to the last button change among
    // them (0 when none did), keys not passed.
    std::size_t through_last_click_of(int64_t queued_us) const;

    std::size_t size() const { return entries_.size(); }
    bool holds_key() const;
    void clear();

private:
    bool is_movement(std::size_t index) const;
    Entry hand_over_front(int64_t now_us);

    std::deque<Entry> entries_;
    uint16_t handed_buttons_ = 0;
    std::optional<int64_t> handed_us_;
};

// Host side: the window system reported the pointer at screen pixel (x, y).
void queue_pointer(int x, int y, uint16_t buttons);
// Host side: buttons changed where the program last put the pointer (the real one has not
// followed it yet).
void queue_buttons(uint16_t buttons);
// Host side: a keystroke (`ascii` 0 for an extended key with its `scan` code).
void queue_key(uint8_t ascii, uint8_t scan);
// Whether input is queued that the machine has not been handed yet.
bool input_waiting();
// The pointer the window should show: where the real one is now, held to the driver's range,
// unless the program has moved it since; visible as the driver says.
PointerView pointer_to_draw();

// Machine side, with the virtual time of the call.
void deliver_before_mouse_test(int64_t now_us);
void deliver_before_key_test(int64_t now_us);
// At every turn of the clock: events nobody came for reach the machine.
void deliver_overdue(int64_t now_us);
// The program is about to forget the mouse events so far.
void deliver_before_forgetting(int64_t now_us);
// Nothing queued; part of the machine's power-on.
void input_delivery_reset();

}  // namespace machine
