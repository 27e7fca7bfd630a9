// A game pad as keys, or as the mouse while the pointer is shown: directions and their repeat,
// the buttons, the pointer's moves and clicks, and what a press held across a change drives.
#include "host/pad_controls.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "machine/mouse.h"
#include "machine/mouse_driver.h"
#include "support/headless_display.h"

namespace machine {

// Found by the comparisons of vectors below.
bool operator==(const PointerEvent& a, const PointerEvent& b) {
    return a.x == b.x && a.y == b.y && a.buttons == b.buttons;
}

}  // namespace machine

namespace {

using host::PadControls;
using host::PadState;
using machine::DosKey;
using machine::PointerEvent;
using machine::PointerView;

class PadControlsTest : public HeadlessDisplay {
protected:
    void SetUp() override {
        HeadlessDisplay::SetUp();
        open("V");
        mouse_reset();
    }

    // One update; returns the keys it gave, and keeps the pointer reports.
    std::vector<machine::DosKey> step(double now_ms, const PadState& pad,
                                      bool pointer_shown = false) {
        machine::PointerView pointer = machine::mouse_pointer();
        pointer.visible = pointer_shown;
        std::vector<machine::DosKey> keys;
        moves.clear();
        pad_controls.update(now_ms, pad, pointer, keys, moves);
        return keys;
    }

    PadControls pad_controls;
    std::vector<machine::PointerEvent> moves;
};

PadState stick(double x, double y) {
    PadState pad;
    pad.stick_x = x;
    pad.stick_y = y;
    return pad;
}

TEST_F(PadControlsTest, DirectionsGiveTheArrowsAndTheKeypadDiagonals) {
    struct Case {
        const char* name;
        PadState pad;
        uint8_t scan;  // 0: no key
    };
    auto dpad = [](bool up, bool down, bool left, bool right) {
        PadState pad;
        pad.up = up;
        pad.down = down;
        pad.left = left;
        pad.right = right;
        return pad;
    };
    const Case cases[] = {
        {"up", dpad(true, false, false, false), 72},
        {"down", dpad(false, true, false, false), 80},
        {"left", dpad(false, false, true, false), 75},
        {"right", dpad(false, false, false, true), 77},
        {"up left", dpad(true, false, true, false), 71},
        {"up right", dpad(true, false, false, true), 73},
        {"down left", dpad(false, true, true, false), 79},
        {"down right", dpad(false, true, false, true), 81},
        {"stick right", stick(0.9, 0.1), 77},
        {"stick up, a little left", stick(-0.3, -0.9), 72},
        {"stick half way to down right", stick(0.6, 0.6), 81},
        {"stick up left", stick(-0.5, -0.5), 71},
        {"stick inside its dead zone", stick(0.3, -0.3), 0},
        // The d-pad wins over a stick resting off centre.
        {"d-pad over the stick",
         [] {
             PadState pad = stick(-0.9, 0);
             pad.down = true;
             return pad;
         }(),
         80},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PadControls fresh;
        pad_controls = fresh;
        std::vector<machine::DosKey> keys = step(0, c.pad);
        std::vector<machine::DosKey> expected;
        if (c.scan != 0) {
            expected.push_back(machine::DosKey{0, c.scan});
        }
        EXPECT_EQ(keys, expected);
        EXPECT_TRUE(moves.empty());
    }
}

TEST_F(PadControlsTest, AHeldDirectionRepeatsAsAHeldKeyDoes) {
    PadState right;
    right.right = true;
    int given = 0;
    std::vector<double> times;
    for (double t = 0; t <= 700; t += 10) {
        if (!step(t, right).empty()) {
            times.push_back(t);
            ++given;
        }
    }
    EXPECT_EQ(times, (std::vector<double>{0, 350, 460, 570, 680}));
    // Turning to another direction gives its key at once; letting go ends the repeat.
    PadState down;
    down.down = true;
    EXPECT_EQ(step(710, down), (std::vector<machine::DosKey>{{0, 80}}));
    EXPECT_TRUE(step(720, PadState{}).empty());
    EXPECT_TRUE(step(2000, PadState{}).empty());
}

TEST_F(PadControlsTest, ButtonsGiveTheirKeysOncePerPress) {
    struct Case {
        const char* name;
        bool PadState::*button;
        machine::DosKey key;
    };
    const Case cases[] = {
        {"A picks", &PadState::a, {' ', 0}},
        {"B opens the menu", &PadState::b, {27, 0}},
        {"Start opens the menu", &PadState::start, {27, 0}},
        {"Y is VIEW", &PadState::y, {'v', 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PadControls fresh;
        pad_controls = fresh;
        PadState pressed;
        pressed.*c.button = true;
        EXPECT_EQ(step(0, pressed), (std::vector<machine::DosKey>{c.key}));
        EXPECT_TRUE(step(1000, pressed).empty());
        EXPECT_TRUE(step(1010, PadState{}).empty());
        EXPECT_EQ(step(1020, pressed), (std::vector<machine::DosKey>{c.key}));
        EXPECT_TRUE(moves.empty());
    }
}

TEST_F(PadControlsTest, WhileThePointerIsShownThePadIsTheMouse) {
    machine::mouse_driver_set_position(100, 100);
    PadState right;
    right.right = true;
    EXPECT_TRUE(step(0, right, true).empty());
    int x = 100;
    for (double t = 10; t <= 1000; t += 10) {
        EXPECT_TRUE(step(t, right, true).empty());
        for (const machine::PointerEvent& move : moves) {
            EXPECT_GT(move.x, x);
            EXPECT_EQ(move.y, 100);
            EXPECT_EQ(move.buttons, 0);
            x = move.x;
        }
    }
    // Slow at first, for a menu line, then faster: well under a screen in a second.
    EXPECT_GT(x, 100 + 150);
    EXPECT_LT(x, 100 + 420);
    step(1010, PadState{}, true);
    EXPECT_TRUE(moves.empty());

    struct Case {
        bool PadState::*button;
        uint16_t mouse_button;
    };
    const Case cases[] = {{&PadState::a, machine::left_button},
                          {&PadState::b, machine::right_button},
                          {&PadState::start, machine::right_button},
                          {&PadState::y, machine::middle_button}};
    double t = 2000;
    for (const Case& c : cases) {
        PadState pressed;
        pressed.*c.button = true;
        EXPECT_TRUE(step(t += 10, pressed, true).empty());
        EXPECT_EQ(moves, (std::vector<machine::PointerEvent>{{x, 100, c.mouse_button}}));
        EXPECT_TRUE(step(t += 10, PadState{}, true).empty());
        EXPECT_EQ(moves, (std::vector<machine::PointerEvent>{{x, 100, 0}}));
    }
}

TEST_F(PadControlsTest, ThePointerStopsAtTheRangeTheProgramSet) {
    mouse_set_x_range(50, 60);
    mouse_set_y_range(20, 30);
    machine::mouse_driver_set_position(55, 25);
    PadState pad = stick(-1, -1);
    for (double t = 0; t <= 500; t += 10) {
        step(t, pad, true);
    }
    // Turning back moves at once, from the edge rather than from far beyond it.
    pad = stick(1, 1);
    step(510, pad, true);
    step(600, pad, true);
    ASSERT_FALSE(moves.empty());
    EXPECT_GT(moves.back().x, 50);
    EXPECT_GT(moves.back().y, 20);
    EXPECT_LE(moves.back().x, 60);
}

TEST_F(PadControlsTest, APressEndsOnWhatItBegan) {
    machine::mouse_driver_set_position(200, 150);
    // A pressed while the pointer shows is the left button, let go as the left button even
    // though the program has hidden the pointer meanwhile.
    PadState a;
    a.a = true;
    EXPECT_TRUE(step(0, a, true).empty());
    EXPECT_EQ(moves, (std::vector<machine::PointerEvent>{{200, 150, machine::left_button}}));
    EXPECT_TRUE(step(10, a, false).empty());
    EXPECT_TRUE(step(20, PadState{}, false).empty());
    EXPECT_EQ(moves, (std::vector<machine::PointerEvent>{{200, 150, 0}}));

    // A direction begun as a key goes on repeating keys when the pointer appears.
    PadState left;
    left.left = true;
    EXPECT_EQ(step(100, left, false), (std::vector<machine::DosKey>{{0, 75}}));
    EXPECT_EQ(step(460, left, true), (std::vector<machine::DosKey>{{0, 75}}));
    EXPECT_TRUE(moves.empty());
}

}  // namespace
