// The sound effects, as the speaker hears them: every beep's frequency and its time.
#include "ui/sound_effects.h"

#include <gtest/gtest.h>

#include <vector>

#include "host/headless/headless_backend.h"
#include "machine/clock.h"

namespace {

// One tone as the speaker played it: the time it was switched on, the time the following
// frequency-0 event switched it off, both in microseconds on the machine clock, and its frequency.
struct Beep {
    int64_t start_us;
    int64_t stop_us;
    uint16_t frequency;
};

class SoundEffectsTest : public testing::Test {
protected:
    // Each test starts with the headless backend receiving the machine's output and a freshly
    // reset clock, so the expected start times do not depend on earlier tests.
    void SetUp() override {
        machine::set_backend(&backend);
        machine::clock_reset();
    }
    // Detaching the backend here stops anything after the test from writing into the fixture's
    // member once it is destroyed.
    void TearDown() override { machine::set_backend(nullptr); }

    // The speaker events from the `first` on, as beeps; each tone is stopped before the next.
    std::vector<Beep> beeps(size_t first = 0) const {
        std::vector<Beep> found;
        const auto& tones = backend.tones();
        // An even count from `first` is required because every beep is an on event followed by a
        // stop event; with an odd count the loop condition drops the last, unpaired event.
        EXPECT_EQ((tones.size() - first) % 2, 0u);
        // Example: seven events and `first` 1 give the pairs (1,2), (3,4) and (5,6), so three
        // beeps.
        for (size_t i = first; i + 1 < tones.size(); i += 2) {
            EXPECT_NE(tones[i].frequency, 0);
            EXPECT_EQ(tones[i + 1].frequency, 0);
            found.push_back(Beep{tones[i].time_us, tones[i + 1].time_us, tones[i].frequency});
        }
        return found;
    }

    host::HeadlessBackend backend;
};

TEST_F(SoundEffectsTest, PickAndSwapChirpsLastFifteenMilliseconds) {
    struct Case {
        const char* name;
        void (*effect)(uint8_t);
        uint16_t frequencies[3];
    };
    const Case cases[] = {
        {"pick", pick_sound, {300, 250, 200}},
        {"swap", swap_sound, {150, 200, 250}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both cases run in the same fixture, so the swap case would otherwise also see the pick
        // chirp's six events; `first` skips everything played before this effect.
        size_t first = backend.tones().size();
        int64_t start = machine::clock_now_us();
        c.effect(1);
        std::vector<Beep> heard = beeps(first);
        ASSERT_EQ(heard.size(), 3u);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(heard[i].frequency, c.frequencies[i]);
            // Each beep starts 5000 us after the previous one and sounds for 4000 us: the third
            // beep (i = 2) runs from start + 10000 to start + 14000, and the last 1000 us of
            // silence brings the total to 15000.
            EXPECT_EQ(heard[i].start_us, start + i * 5000);
            EXPECT_EQ(heard[i].stop_us, start + i * 5000 + 4000);
        }
        EXPECT_EQ(machine::clock_now_us() - start, 15000);
    }
}

TEST_F(SoundEffectsTest, FanfareIsThreeGroupsOfRisingFallingRising) {
    int64_t start = machine::clock_now_us();
    solved_fanfare(1);
    std::vector<Beep> heard = beeps();
    // Nine sweeps of 16 beeps each, in three groups of 544000 us.
    ASSERT_EQ(heard.size(), 9u * 16u);
    EXPECT_EQ(machine::clock_now_us() - start, 3 * 544000);
    // The falling sweep passes 0: its last three beeps wrap to the top of the 16-bit range.
    const uint16_t falling_tail[3] = {65516, 65476, 65436};
    for (int sweep = 0; sweep < 9; ++sweep) {
        SCOPED_TRACE(sweep);
        // Inside a group the first and third sweeps rise and the middle one falls.
        bool rising = sweep % 3 != 1;
        // A rising sweep takes 16 × 12000 = 192000 us and a falling one 16 × 10000 = 160000 us, so
        // each group lasts 192000 + 160000 + 192000 = 544000 us.
        const int64_t offset_in_group[3] = {0, 192000, 192000 + 160000};
        int64_t sweep_start = start + (sweep / 3) * 544000 + offset_in_group[sweep % 3];
        int on_us = rising ? 10000 : 5000;
        int pitch_us = rising ? 12000 : 10000;
        for (int beep = 0; beep < 16; ++beep) {
            const Beep& b = heard[sweep * 16 + beep];
            // A rising sweep goes 200, 240, … up to 800 at beep 15. A falling sweep reaches 20 at
            // beep 12; 500 − 40 × 13 = −20 then wraps to 65516.
            uint16_t expected = rising      ? 200 + 40 * beep
                                : beep < 13 ? 500 - 40 * beep
                                            : falling_tail[beep - 13];
            EXPECT_EQ(b.frequency, expected) << beep;
            EXPECT_EQ(b.start_us, sweep_start + beep * pitch_us) << beep;
            EXPECT_EQ(b.stop_us - b.start_us, on_us) << beep;
        }
    }
}

// When the last argument is 0, nothing is played and the clock does not advance, so every effect
// returns at once.
TEST_F(SoundEffectsTest, SoundOffIsSilentAndInstant) {
    int64_t start = machine::clock_now_us();
    pick_sound(0);
    swap_sound(0);
    solved_fanfare(0);
    tone_sweep(440, 100, 100, 10, 5, 1, 0);
    EXPECT_TRUE(backend.tones().empty());
    EXPECT_EQ(machine::clock_now_us(), start);
}

TEST_F(SoundEffectsTest, NoBeepsAndNoWaitForACountOfZeroOrLess) {
    int64_t start = machine::clock_now_us();
    // The counts range from zero down to the most negative int16, and all of them must produce no
    // beep and no wait.
    for (int16_t count : {0, -1, -32768}) {
        tone_sweep(440, 100, 100, 10, count, 1, 1);
    }
    EXPECT_TRUE(backend.tones().empty());
    EXPECT_EQ(machine::clock_now_us(), start);
}

TEST_F(SoundEffectsTest, FrequencyWrapsBothWaysInSixteenBits) {
    // Upwards, the second beep is 65500 + 40 = 65540, which wraps to 4. Downwards, 10 − 40 = −30
    // wraps to 65506.
    tone_sweep(65500, 1, 1, 40, 2, +1, 1);
    tone_sweep(10, 1, 1, 40, 2, -1, 1);
    std::vector<Beep> heard = beeps();
    ASSERT_EQ(heard.size(), 4u);
    EXPECT_EQ(heard[1].frequency, 4);
    EXPECT_EQ(heard[3].frequency, 65506);
}

}  // namespace
