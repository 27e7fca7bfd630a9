// The pointer queue between the window system and the mouse driver: order, merging, the bound,
// and when the driver is handed the next event.
#include "machine/input_queue.h"

#include <gtest/gtest.h>

#include <vector>

#include "host/headless/headless_backend.h"
#include "machine/clock.h"
#include "machine/graphics/graphics.h"
#include "machine/mouse.h"

namespace {

using machine::left_button;
using machine::PointerEvent;
using machine::PointerQueue;
using machine::right_button;

constexpr int64_t later = PointerQueue::report_interval_us;

// Everything the queue gives up, in order, taking as a program that tests all the time would.
std::vector<PointerEvent> drain(PointerQueue& queue, int64_t& now_us) {
    std::vector<PointerEvent> out;
    while (queue.size() > 0) {
        now_us += later;
        if (auto entry = queue.take(now_us, true)) {
            out.push_back(entry->event);
        }
    }
    return out;
}

TEST(PointerQueueTest, ConsecutiveMovementsMergeButNeverIntoAButtonChange) {
    PointerQueue queue;
    queue.push({1, 1, 0}, 0, 0);
    queue.push({2, 2, 0}, 0, 0);  // merges with the movement before it
    queue.push({3, 3, left_button}, 0, 0);
    queue.push({4, 4, left_button}, 0, 0);  // a movement after the press: its own entry
    queue.push({5, 5, left_button}, 0, 0);
    queue.push({6, 6, 0}, 0, 0);
    queue.push({7, 7, 0}, 0, 0);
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

TEST(PointerQueueTest, AFullQueueDropsMovementsAndKeepsEveryButtonChangeInOrder) {
    PointerQueue queue;
    // A program that never looks: clicks with movement between them, far past the bound.
    std::vector<uint16_t> changes;
    std::vector<uint16_t> seen;
    for (int click = 0; click < 3 * static_cast<int>(PointerQueue::capacity); ++click) {
        uint16_t button = click % 3 == 0 ? right_button : left_button;
        for (uint16_t buttons : {button, uint16_t{0}}) {
            changes.push_back(buttons);
            if (auto forced = queue.push({click, 0, buttons}, 0, 0)) {
                seen.push_back(forced->event.buttons);
            }
            queue.push({click, 1, buttons}, 0, 0);  // a movement with the button as it is
            EXPECT_LE(queue.size(), PointerQueue::capacity);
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

TEST(PointerQueueTest, NextEventWaitsForATestAndAReportIntervalUnlessNobodyLooks) {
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
        {"not tested for a long time", PointerQueue::unwatched_us, false, true},
    };
    for (const Case& c : cases) {
        PointerQueue queue;
        queue.push({1, 1, left_button}, 0, 0);
        queue.push({1, 1, 0}, 0, 0);
        ASSERT_TRUE(queue.take(0, true)) << c.what;
        EXPECT_EQ(queue.take(c.at_us, c.tested).has_value(), c.handed) << c.what;
    }
}

// The program's side: a release and a movement given together, as a window system reports
// them in one frame. The loop that saw the release tests again and must still find it.
TEST(PointerQueueTest, ProgramTestingAgainStillFindsTheReleaseBeforeTheMovement) {
    host::HeadlessBackend backend;
    machine::set_backend(&backend);
    machine::mouse_driver_power_on();
    mouse_state_reset();
    machine::clock_reset();
    registerbgidriver(BuiltinDriver::ega_vga);
    int16_t driver = VGA;
    int16_t mode = VGAMED;
    initgraph(&driver, &mode, "");
    ASSERT_EQ(graphresult(), grOk);
    mouse_reset();
    mouse_set_handler(menu_event_mask, mouse_handler);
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

    closegraph();
    machine::set_backend(nullptr);
}

}  // namespace
