// When input reaches the emulated machine; the rule is stated in the header.
#include "machine/input_delivery.h"

namespace machine {

// A key never merges; a pointer event is a movement when its buttons are those of the pointer
// event before it (or of the last one handed over).
bool InputQueue::is_movement(std::size_t index) const {
    if (entries_[index].is_key || !entries_[index].has_position) {
        return false;
    }
    uint16_t before = handed_buttons_;
    for (std::size_t i = index; i-- > 0;) {
        if (!entries_[i].is_key) {
            before = entries_[i].event.buttons;
            break;
        }
    }
    return entries_[index].event.buttons == before;
}

std::optional<InputQueue::Entry> InputQueue::push(const Entry& entry) {
    entries_.push_back(entry);
    bool moves = is_movement(entries_.size() - 1);
    entries_.pop_back();
    if (moves && !entries_.empty() && is_movement(entries_.size() - 1)) {
        Entry& last = entries_.back();
        last.event = entry.event;
        last.stamp = entry.stamp;
        return std::nullopt;
    }
    std::optional<Entry> forced;
    if (entries_.size() >= capacity) {
        // Positions are absolute, so a dropped movement costs nothing the next event does not
        // carry; a button change or a key is handed over early rather than lost.
        std::size_t drop = 0;
        while (drop < entries_.size() && !is_movement(drop)) {
            ++drop;
        }
        if (drop < entries_.size()) {
            entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(drop));
        } else if (moves) {
            return std::nullopt;
        } else {
            forced = hand_over_front(entry.queued_us);
        }
    }
    entries_.push_back(entry);
    return forced;
}

std::optional<InputQueue::Entry> InputQueue::take_pointer(int64_t now_us, bool tested) {
    if (entries_.empty() || entries_.front().is_key) {
        return std::nullopt;
    }
    bool watched = tested && (!handed_us_ || now_us - *handed_us_ >= report_interval_us);
    bool overdue = now_us - entries_.front().queued_us >= unwatched_us;
    if (!watched && !overdue) {
        return std::nullopt;
    }
    return hand_over_front(now_us);
}

std::optional<InputQueue::Entry> InputQueue::take_key() {
    if (entries_.empty() || !entries_.front().is_key) {
        return std::nullopt;
    }
    Entry front = entries_.front();
    entries_.pop_front();
    return front;
}

std::optional<InputQueue::Entry> InputQueue::take_front(int64_t now_us) {
    if (entries_.empty()) {
        return std::nullopt;
    }
    if (entries_.front().is_key) {
        return take_key();
    }
    return hand_over_front(now_us);
}

InputQueue::Entry InputQueue::hand_over_front(int64_t now_us) {
    Entry front = entries_.front();
    entries_.pop_front();
    if (!front.is_key) {
        handed_buttons_ = front.event.buttons;
        handed_us_ = now_us;
    }
    return front;
}

std::size_t InputQueue::through_last_click_of(int64_t queued_us) const {
    std::size_t through = 0;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].is_key || entries_[i].queued_us != queued_us) {
            break;
        }
        if (!is_movement(i)) {
            through = i + 1;
        }
    }
    return through;
}

bool InputQueue::holds_key() const {
    for (const Entry& entry : entries_) {
        if (entry.is_key) {
            return true;
        }
    }
    return false;
}

void InputQueue::clear() {
    *this = InputQueue{};
}

namespace {

struct Delivery {
    InputQueue queue;
    // The virtual time of the latest call from the machine: what a report from the host is
    // stamped with.
    int64_t now_us = 0;
    // Whether the program has tested the record since the driver was last handed an event.
    bool tested = true;
    // When the program last tested the mouse record.
    std::optional<int64_t> mouse_tested_us;
    std::optional<PointerEvent> latest;
    uint32_t latest_stamp = 0;
};
Delivery delivery;

void hand_over(const InputQueue::Entry& entry) {
    if (entry.is_key) {
        // A full buffer drops the key, as the BIOS did.
        keyboard_push(entry.key.ascii, entry.key.scan);
        return;
    }
    if (entry.has_position && entry.stamp == mouse_pointer().warp_serial) {
        mouse_driver_input(entry.event.x, entry.event.y, entry.event.buttons);
    } else {
        // The program has put the pointer somewhere since: only the buttons still count.
        mouse_driver_buttons(entry.event.buttons);
    }
    delivery.tested = false;
}

void queue(const InputQueue::Entry& entry) {
    if (auto forced = delivery.queue.push(entry)) {
        hand_over(*forced);
    }
}

void deliver_keys_at_front() {
    while (auto key = delivery.queue.take_key()) {
        hand_over(*key);
    }
}

}  // namespace

void queue_pointer(int x, int y, uint16_t buttons) {
    PointerEvent event{x, y, buttons};
    uint32_t stamp = mouse_pointer().warp_serial;
    delivery.latest = event;
    delivery.latest_stamp = stamp;
    InputQueue::Entry entry;
    entry.event = event;
    entry.queued_us = delivery.now_us;
    entry.stamp = stamp;
    queue(entry);
}

void queue_buttons(uint16_t buttons) {
    InputQueue::Entry entry;
    entry.event.buttons = buttons;
    entry.has_position = false;
    entry.queued_us = delivery.now_us;
    entry.stamp = mouse_pointer().warp_serial;
    queue(entry);
}

void queue_key(uint8_t ascii, uint8_t scan) {
    InputQueue::Entry entry;
    entry.is_key = true;
    entry.key = DosKey{ascii, scan};
    entry.queued_us = delivery.now_us;
    queue(entry);
}

bool input_waiting() {
    return delivery.queue.size() > 0;
}

PointerView pointer_to_draw() {
    PointerView driver = mouse_pointer();
    if (!delivery.latest || delivery.latest_stamp != driver.warp_serial) {
        return driver;
    }
    return mouse_pointer_at(delivery.latest->x, delivery.latest->y);
}

void deliver_before_mouse_test(int64_t now_us) {
    delivery.now_us = now_us;
    // Keys that came first are the program's to read first: the pointer waits a test.
    bool keys_first = delivery.queue.front() != nullptr && delivery.queue.front()->is_key;
    deliver_keys_at_front();
    if (!keys_first) {
        if (auto entry = delivery.queue.take_pointer(now_us, delivery.tested)) {
            hand_over(*entry);
            for (std::size_t n = delivery.queue.through_last_click_of(entry->queued_us); n > 0;
                 --n) {
                hand_over(*delivery.queue.take_front(now_us));
            }
        }
        deliver_keys_at_front();
    }
    delivery.tested = true;
    delivery.mouse_tested_us = now_us;
}

void deliver_before_key_test(int64_t now_us) {
    delivery.now_us = now_us;
    if (!delivery.queue.holds_key()) {
        return;
    }
    // The pointer events that came before the first key reach the driver first, in order.
    while (delivery.queue.front() != nullptr && !delivery.queue.front()->is_key) {
        hand_over(*delivery.queue.take_front(now_us));
    }
    deliver_keys_at_front();
}

void deliver_overdue(int64_t now_us) {
    delivery.now_us = now_us;
    for (;;) {
        deliver_keys_at_front();
        auto entry = delivery.queue.take_pointer(now_us, false);
        if (!entry) {
            return;
        }
        hand_over(*entry);
    }
}

void deliver_before_forgetting(int64_t now_us) {
    delivery.now_us = now_us;
    for (const InputQueue::Entry* front = delivery.queue.front(); front != nullptr;
         front = delivery.queue.front()) {
        bool owed = !front->is_key && !delivery.queue.front_is_movement() &&
                    delivery.mouse_tested_us && front->queued_us <= *delivery.mouse_tested_us;
        if (owed) {
            break;
        }
        hand_over(*delivery.queue.take_front(now_us));
    }
}

void input_delivery_reset() {
    delivery = Delivery{};
}

}  // namespace machine
