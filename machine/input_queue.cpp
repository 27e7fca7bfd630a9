// Pointer input on its way from the window system to the emulated mouse driver.
#include "machine/input_queue.h"

#include "machine/clock.h"

namespace machine {

bool PointerQueue::is_movement(std::size_t index) const {
    uint16_t before = index == 0 ? handed_buttons_ : entries_[index - 1].event.buttons;
    return entries_[index].event.buttons == before;
}

std::optional<PointerQueue::Entry> PointerQueue::push(const PointerEvent& event, int64_t now_us,
                                                      uint32_t stamp) {
    uint16_t before = entries_.empty() ? handed_buttons_ : entries_.back().event.buttons;
    bool moves = event.buttons == before;
    if (moves && !entries_.empty() && is_movement(entries_.size() - 1)) {
        Entry& last = entries_.back();
        last.event = event;
        last.stamp = stamp;
        return std::nullopt;
    }
    std::optional<Entry> forced;
    if (entries_.size() >= capacity) {
        // Positions are absolute, so a dropped movement costs nothing the next event does not
        // carry; a button change is handed over early rather than lost.
        std::size_t drop = 0;
        while (drop < entries_.size() && !is_movement(drop)) {
            ++drop;
        }
        if (drop < entries_.size()) {
            entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(drop));
        } else if (moves) {
            return std::nullopt;
        } else {
            forced = hand_over_front(now_us);
        }
    }
    entries_.push_back(Entry{event, now_us, stamp});
    return forced;
}

std::optional<PointerQueue::Entry> PointerQueue::take(int64_t now_us, bool tested) {
    if (entries_.empty()) {
        return std::nullopt;
    }
    bool watched = tested && (!handed_us_ || now_us - *handed_us_ >= report_interval_us);
    bool overdue = now_us - entries_.front().queued_us >= unwatched_us;
    if (!watched && !overdue) {
        return std::nullopt;
    }
    return hand_over_front(now_us);
}

PointerQueue::Entry PointerQueue::hand_over_front(int64_t now_us) {
    Entry front = entries_.front();
    entries_.pop_front();
    handed_buttons_ = front.event.buttons;
    handed_us_ = now_us;
    return front;
}

void PointerQueue::clear() {
    *this = PointerQueue{};
}

namespace {

struct PointerInput {
    PointerQueue queue;
    // Whether the program has tested the record since the driver was last handed an event.
    bool tested = true;
    std::optional<PointerEvent> latest;
    uint32_t latest_stamp = 0;
};
PointerInput input;

void hand_over(const PointerQueue::Entry& entry) {
    if (entry.stamp == mouse_pointer().warp_serial) {
        mouse_driver_input(entry.event.x, entry.event.y, entry.event.buttons);
    } else {
        // The program has put the pointer somewhere since: only the buttons still count.
        mouse_driver_buttons(entry.event.buttons);
    }
    input.tested = false;
}

}  // namespace

void queue_pointer(int x, int y, uint16_t buttons) {
    PointerEvent event{x, y, buttons};
    uint32_t stamp = mouse_pointer().warp_serial;
    input.latest = event;
    input.latest_stamp = stamp;
    if (auto forced = input.queue.push(event, clock_now_us(), stamp)) {
        hand_over(*forced);
    }
}

bool pointer_input_waiting() {
    return input.queue.size() > 0;
}

PointerView pointer_to_draw() {
    PointerView driver = mouse_pointer();
    if (!input.latest || input.latest_stamp != driver.warp_serial) {
        return driver;
    }
    return mouse_pointer_at(input.latest->x, input.latest->y);
}

void hand_over_pointer_before_test() {
    if (auto entry = input.queue.take(clock_now_us(), input.tested)) {
        hand_over(*entry);
    }
    input.tested = true;
}

void hand_over_overdue_pointer() {
    while (auto entry = input.queue.take(clock_now_us(), false)) {
        hand_over(*entry);
    }
}

void clear_pointer_queue() {
    input = PointerInput{};
}

}  // namespace machine
