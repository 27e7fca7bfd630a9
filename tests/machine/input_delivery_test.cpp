// Input on its way from the window system to the machine: order, merging, the bound, when the
// driver is handed the next event, keys in the same order, and what a cleared record forgets.
#include "machine/input_delivery.h"

#include <gtest/gtest.h>

#include <vector>

#include "host/headless/headless_backend.h"
#include "machine/clock.h"
#include "machine/graphics/graphics.h"
#include "machine/key_buffer.h"
#include "machine/keyboard.h"
#include "machine/mouse.h"

namespace {

using machine::InputQueue;
using machine::left_button;
using machine::PointerEvent;
using machine::right_button;

constexpr int64_t later = InputQueue::report_interval_us;

InputQueue::Entry pointer(int x, int y, uint16_t buttons, int64_t at_us = 0) {
    InputQueue::Entry entry;
    entry.event = PointerEvent{x, y, buttons};
    entry.queued_us = at_us;
    return entry;
}

// Everything the queue gives up, in order, taking as a program that tests all the time would.
std::vector<PointerEvent> drain(InputQueue& queue, int64_t& now_us) {
    std::vector<PointerEvent> out;
    while (queue.size() > 0) {
        now_us += later;
        if (auto entry = queue.take_pointer(now_us, true)) {
            out.push_back(entry->event);
        }
    }
    return out;
}

TEST(InputQueueTest, ConsecutiveMovementsMergeButNeverIntoAButtonChange) {
    InputQueue queue;
    queue.push(pointer(1, 1, 0));
    queue.push(pointer(2, 2, 0));  // merges with the movement before it
    queue.push(pointer(3, 3, left_button));
    queue.push(pointer(4, 4, left_button));  // a movement after the press: its own entry
    queue.push(pointer(5, 5, left_button));
    queue.push(pointer(6, 6, 0));
    queue.push(pointer(7, 7, 0));
    int64_t now = 0;
    std::vector<PointerEvent> out = drain(queue, now);
    ASSERT_EQ(out.size(), 5u);
    struct Expected {
        int x;
        uint16_t buttons;
    };
    const Expected expected[] = {{2, 0}, {3, left_button}, {5, left_button}, {6, 0}, {7, 0}};
    for (size_t i = 0; i < out.size(); ++i) {
        EXPECT_EQ(out[i].x, expected[i].x) << "entry " << i;
        EXPECT_EQ(out[i].buttons, expected[i].buttons) << "entry " << i;
    }
}

TEST(InputQueueTest, AFullQueueDropsMovementsAndKeepsEveryButtonChangeInOrder) {
    InputQueue queue;
    // A program that never looks: clicks with movement between them, far past the bound.
    std::vector<uint16_t> changes;
    std::vector<uint16_t> seen;
    for (int click = 0; click < 3 * static_cast<int>(InputQueue::capacity); ++click) {
        uint16_t button = click % 3 == 0 ? right_button : left_button;
        for (uint16_t buttons : {button, uint16_t{0}}) {
            changes.push_back(buttons);
            if (auto forced = queue.push(pointer(click, 0, buttons))) {
                seen.push_back(forced->event.buttons);
            }
            queue.push(pointer(click, 1, buttons));  // a movement with the button as it is
            EXPECT_LE(queue.size(), InputQueue::capacity);
        }
    }
    int64_t now = 0;
    for (const PointerEvent& event : drain(queue, now)) {
        if (seen.empty() || event.buttons != seen.back()) {
            seen.push_back(event.buttons);
        }
    }
    EXPECT_EQ(seen, changes);
}

TEST(InputQueueTest, NextEventWaitsForATestAndAReportIntervalUnlessNobodyLooks) {
    struct Case {
        const char* what;
        int64_t at_us;  // after the first event was handed over at 0
        bool tested;
        bool handed;
    };
    const Case cases[] = {
        {"tested at once", 50, true, false},
        {"tested after a report interval", later, true, true},
        {"not tested, a report interval later", later, false, false},
        {"not tested for a long time", InputQueue::unwatched_us, false, true},
    };
    for (const Case& c : cases) {
        InputQueue queue;
        queue.push(pointer(1, 1, left_button));
        queue.push(pointer(1, 1, 0));
        ASSERT_TRUE(queue.take_pointer(0, true)) << c.what;
        EXPECT_EQ(queue.take_pointer(c.at_us, c.tested).has_value(), c.handed) << c.what;
    }
}

// The program's side, on an EGA screen with a mouse whose handler takes every event.
class InputDeliveryTest : public testing::Test {
protected:
    void SetUp() override {
        machine::set_backend(&backend);
        machine::mouse_driver_power_on();
        machine::input_delivery_reset();
        machine::keyboard_reset();
        mouse_state_reset();
        machine::clock_reset();
        registerbgidriver(BuiltinDriver::ega_vga);
        int16_t driver = VGA;
        int16_t mode = VGAMED;
        initgraph(&driver, &mode, "");
        ASSERT_EQ(graphresult(), grOk);
        mouse_reset();
        mouse_set_handler(menu_event_mask, mouse_handler);
    }
    void TearDown() override {
        closegraph();
        machine::set_backend(nullptr);
    }

    host::HeadlessBackend backend;
};

// A release and a movement given together, as a window system reports them in one frame. The
// loop that saw the release tests again and must still find it.
TEST_F(InputDeliveryTest, ProgramTestingAgainStillFindsTheReleaseBeforeTheMovement) {
    machine::queue_pointer(100, 100, left_button);
    mouse_event.condition = 0;
    ASSERT_EQ(mouse_condition(), mouse_moved | left_pressed);
    machine::clock_wait_us(later);

    machine::queue_pointer(100, 100, 0);
    machine::queue_pointer(140, 100, 0);
    mouse_event.condition = 0;
    EXPECT_EQ(mouse_condition(), left_released);
    EXPECT_EQ(mouse_condition(), left_released);
    EXPECT_EQ(mouse_condition(), left_released);
    // The drawn pointer is where the real one is already.
    EXPECT_EQ(machine::pointer_to_draw().x, 140);
    for (int polls = 0; polls < 1000 && mouse_condition() == left_released; ++polls) {
    }
    EXPECT_EQ(mouse_event.condition, mouse_moved);
    EXPECT_EQ(mouse_event.x, 140);
}

// Keys and clicks are read in the order they were made, whichever device the program tests
// first: a key behind a click waits for the click, and a click behind a key waits a test.
TEST_F(InputDeliveryTest, AKeyAndAClickInQuickSuccessionArriveInTheOrderMade) {
    machine::queue_pointer(100, 100, left_button);
    machine::queue_pointer(100, 100, 0);
    machine::queue_key('v', 0);
    mouse_event.condition = 0;
    ASSERT_TRUE(kbhit());
    EXPECT_EQ(mouse_event.condition, left_released);  // the click reached the driver first
    EXPECT_EQ(getch(), 'v');

    machine::clock_wait_us(later);
    machine::queue_key('w', 0);
    machine::queue_pointer(120, 100, left_button);
    mouse_event.condition = 0;
    EXPECT_EQ(mouse_condition(), 0);  // the key is the program's to read first
    ASSERT_TRUE(kbhit());
    EXPECT_EQ(getch(), 'w');
    machine::clock_wait_us(later);
    EXPECT_EQ(mouse_condition(), mouse_moved | left_pressed);
}

// Events reported together came faster than any program tests: a movement and the clicks with
// it reach the driver together, and the record shows the last click, as it would have. Clearing
// the record forgets what came before, even what has not reached the driver yet.
TEST_F(InputDeliveryTest, ClicksReportedTogetherShowTheLastAndAClearForgetsEverythingBefore) {
    mouse_event.condition = 0;
    machine::queue_pointer(200, 100, 0);
    machine::queue_pointer(200, 100, left_button);
    machine::queue_pointer(200, 100, 0);
    EXPECT_EQ(mouse_condition(), left_released);
    machine::clock_wait_us(later);

    // Pressed while the program was busy elsewhere: the driver hears it, the program forgets.
    machine::queue_pointer(100, 100, left_button);
    machine::clock_wait_us(later);
    machine::queue_pointer(100, 100, 0);
    mouse_clear_condition();
    EXPECT_FALSE(machine::input_waiting());
    for (int polls = 0; polls < 100; ++polls) {
        EXPECT_EQ(mouse_condition(), 0);
    }
    EXPECT_EQ(machine::mouse_pointer().x, 100);
}

}  // namespace
