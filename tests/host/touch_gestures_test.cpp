// Touch as the mouse: taps, long presses and two-finger taps become clicks where the first
// finger landed; a finger that slides holds the left button until it lifts.
#include "host/web/touch_gestures.h"

#include <gtest/gtest.h>

#include <vector>

#include "machine/mouse_driver.h"

namespace {

using host::PointerChange;
using host::TouchGestures;

// Builds the three changes one click is expected to produce at a spot: a move with no button, the
// given button pressed, then released, all at the same place. The cancelled-touch test below shows
// the first of them is what finger_down reports on its own.
std::vector<PointerChange> click_at(int x, int y, uint16_t button) {
    return {{x, y, 0}, {x, y, button}, {x, y, 0}};
}

TEST(TouchGestures, TapsAndPressesClickWhereTheFingerLanded) {
    struct Case {
        const char* name;
        double held_ms;
        int wobble;  // pixels the finger moves while down
        uint16_t button;
    };
    // The wobble case moves exactly slop_pixels on both axes, so moving as far as the slop still
    // counts as resting. The 499 and 650 ms holds fall either side of the long-press time, which
    // the next test fixes at 500 ms.
    const Case cases[] = {
        {"quick tap", 80, 0, machine::left_button},
        {"tap with a little wobble", 120, TouchGestures::slop_pixels, machine::left_button},
        {"just short of a long press", 499, 0, machine::left_button},
        {"long press", 650, 0, machine::right_button},
    };
    for (const Case& c : cases) {
        TouchGestures touch;
        std::vector<PointerChange> out;
        touch.finger_down(1000, 7, 100, 50, out);
        // The move comes before the tick and stays within the slop, so the click still lands where
        // the finger first touched (100, 50), not where it drifted to.
        touch.finger_moved(1010, 7, 100 + c.wobble, 50 - c.wobble, out);
        touch.tick(1000 + c.held_ms, out);
        touch.finger_up(1000 + c.held_ms, 7, out);
        EXPECT_EQ(out, click_at(100, 50, c.button)) << c.name;
    }
}

TEST(TouchGestures, LongPressClicksWhileTheFingerIsStillDown) {
    TouchGestures touch;
    std::vector<PointerChange> out;
    touch.finger_down(0, 1, 30, 40, out);
    // Only the finger-down report is out at 499 ms, and the right click follows at 500 ms, so a
    // hold of exactly 500 ms already counts as a long press.
    touch.tick(499, out);
    EXPECT_EQ(out.size(), 1u);
    touch.tick(500, out);
    EXPECT_EQ(out, click_at(30, 40, machine::right_button));
    // Lifting the finger afterwards clicks nothing more.
    touch.finger_up(900, 1, out);
    EXPECT_EQ(out, click_at(30, 40, machine::right_button));
}

TEST(TouchGestures, TwoFingerTapIsAMiddleClickAtTheFirstFinger) {
    TouchGestures touch;
    std::vector<PointerChange> out;
    touch.finger_down(0, 1, 200, 100, out);
    // The second finger lands 40 ms later somewhere else and then moves. Neither the landing nor
    // the move shifts the click, which stays at the first finger's point, and the move starts no
    // slide.
    touch.finger_down(40, 2, 260, 120, out);
    touch.finger_moved(60, 2, 300, 150, out);
    // However long two fingers rest, it stays a middle click.
    touch.tick(700, out);
    touch.finger_up(710, 2, out);
    touch.finger_up(720, 1, out);
    EXPECT_EQ(out, click_at(200, 100, machine::middle_button));
}

TEST(TouchGestures, SlideHoldsTheLeftButtonAndLetsGoWhereTheFingerLifts) {
    TouchGestures touch;
    std::vector<PointerChange> out;
    touch.finger_down(0, 3, 10, 10, out);
    // This move is 30 pixels from the landing point, past the slop. The left button goes down at
    // the new place, and the later move repeats the held button.
    touch.finger_moved(50, 3, 40, 10, out);
    touch.finger_moved(900, 3, 60, 20, out);
    // A slide is never a long press, however long it lasts.
    touch.tick(1000, out);
    // finger_up carries no coordinates, so the release is reported at the last place the finger
    // moved to (60, 20).
    touch.finger_up(1100, 3, out);
    std::vector<PointerChange> expected = {
        {10, 10, 0}, {40, 10, machine::left_button}, {60, 20, machine::left_button}, {60, 20, 0}};
    EXPECT_EQ(out, expected);
}

TEST(TouchGestures, AFingerLeftDownAfterALongPressMaySlideOnAndPick) {
    TouchGestures touch;
    std::vector<PointerChange> out;
    touch.finger_down(0, 1, 30, 40, out);
    touch.tick(600, out);
    // Resting within the slop changes nothing; sliding on holds the left button.
    touch.finger_moved(700, 1, 33, 42, out);
    // The move to 33,42 was 3 and 2 pixels away and added nothing. This one is 40 pixels away, so
    // the left button is pressed here, after the right click has finished.
    touch.finger_moved(800, 1, 30, 80, out);
    touch.finger_up(900, 1, out);
    std::vector<PointerChange> expected = click_at(30, 40, machine::right_button);
    expected.push_back({30, 80, machine::left_button});
    expected.push_back({30, 80, 0});
    EXPECT_EQ(out, expected);
}

TEST(TouchGestures, CancelledTouchClicksNothingAndTheNextTapWorks) {
    TouchGestures touch;
    std::vector<PointerChange> out;
    touch.finger_down(0, 1, 5, 5, out);
    // After cancelled, neither a tick past the long-press time nor lifting that finger adds
    // anything, so out keeps only the finger-down report.
    touch.cancelled(out);
    touch.tick(800, out);
    touch.finger_up(800, 1, out);
    EXPECT_EQ(out, (std::vector<PointerChange>{{5, 5, 0}}));
    out.clear();
    // A fresh finger then taps normally, which shows the cancel left nothing pending.
    touch.finger_down(1000, 2, 8, 9, out);
    touch.finger_up(1050, 2, out);
    EXPECT_EQ(out, click_at(8, 9, machine::left_button));
}

TEST(TouchGestures, CancelledSlideLetsTheButtonGoWhereTheFingerWas) {
    TouchGestures touch;
    std::vector<PointerChange> out;
    touch.finger_down(0, 1, 5, 5, out);
    touch.finger_moved(20, 1, 50, 5, out);
    // Cancelling in the middle of a slide releases the held left button where the finger last was,
    // and the later finger_up adds nothing.
    touch.cancelled(out);
    touch.finger_up(40, 1, out);
    std::vector<PointerChange> expected = {{5, 5, 0}, {50, 5, machine::left_button}, {50, 5, 0}};
    EXPECT_EQ(out, expected);
}

}  // namespace
