// The speaker's square wave: pitch, balance, clean starts and stops, silence above hearing and
// timing to the sample.
#include "host/square_wave.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using host::SquareWave;

constexpr int rate = 48000;
constexpr float full = SquareWave::amplitude;

std::vector<float> render(SquareWave& wave, int count) {
    std::vector<float> samples(count);
    wave.render(samples.data(), count);
    return samples;
}

int rising_crossings(const std::vector<float>& samples, size_t from) {
    int crossings = 0;
    for (size_t i = from + 1; i < samples.size(); ++i) {
        if (samples[i - 1] < 0 && samples[i] >= 0) {
            ++crossings;
        }
    }
    return crossings;
}

int first_sounding(const std::vector<float>& samples) {
    for (size_t i = 0; i < samples.size(); ++i) {
        if (samples[i] != 0) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int last_sounding(const std::vector<float>& samples) {
    for (size_t i = samples.size(); i-- > 0;) {
        if (samples[i] != 0) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

TEST(SquareWave, SecondOfToneHasOneCyclePerHertz) {
    for (int frequency : {50, 200, 440, 1234, 5000, 12000}) {
        SquareWave wave(rate);
        wave.change(0, static_cast<uint16_t>(frequency));
        auto samples = render(wave, rate + 1);
        EXPECT_NEAR(rising_crossings(samples, 0), frequency, 1) << frequency << " Hz";
    }
}

TEST(SquareWave, ToneIsBalancedAroundZero) {
    for (int frequency : {50, 300, 441, 977, 7000}) {
        SquareWave wave(rate);
        wave.change(0, static_cast<uint16_t>(frequency));
        auto samples = render(wave, rate);
        double sum = 0;
        for (float s : samples) {
            sum += s;
        }
        EXPECT_LT(std::abs(sum / rate), full * 0.002) << frequency << " Hz";
        auto [low, high] = std::minmax_element(samples.begin(), samples.end());
        EXPECT_NEAR(*high, full, 1e-6) << frequency << " Hz";
        EXPECT_NEAR(*low, -full, 1e-6) << frequency << " Hz";
    }
}

TEST(SquareWave, StartAndStopRampWithoutJumps) {
    // 200 Hz holds each half cycle for 120 samples, so between the start at 1000 and the end of
    // the ramp out every change between samples is the envelope's alone.
    SquareWave wave(rate);
    int ramp = wave.ramp_samples();
    ASSERT_GE(ramp, rate / 1000);
    ASSERT_LE(ramp, 3 * rate / 1000);
    wave.change(1000, 200);
    wave.change(1060, 0);
    auto samples = render(wave, 2000);
    float largest_step = 0;
    for (int i = 1; i < 2000; ++i) {
        largest_step = std::max(largest_step, std::abs(samples[i] - samples[i - 1]));
    }
    EXPECT_LE(largest_step, full / ramp * 1.001f);
    EXPECT_EQ(samples[1000 + ramp], full);
}

TEST(SquareWave, ChangeToInaudibleToneRampsOut) {
    SquareWave wave(rate);
    wave.change(0, 200);
    wave.change(500, 40000);
    auto samples = render(wave, 2000);
    int ramp = wave.ramp_samples();
    EXPECT_EQ(last_sounding(samples), 500 + ramp - 1);
    for (int i = 501; i < 500 + ramp; ++i) {
        EXPECT_LE(std::abs(samples[i] - samples[i - 1]), full / ramp * 1.001f) << i;
    }
}

TEST(SquareWave, TonesBeyondHearingAreSilent) {
    struct Case {
        int sample_rate;
        uint16_t frequency;
    };
    const Case cases[] = {
        {48000, 15001}, {48000, 20000}, {48000, 24000}, {48000, 30000},
        {48000, 65436}, {22050, 11025}, {22050, 12000},
    };
    for (const Case& c : cases) {
        SquareWave wave(c.sample_rate);
        wave.change(0, c.frequency);
        auto samples = render(wave, c.sample_rate / 10);
        EXPECT_EQ(first_sounding(samples), -1) << c.frequency << " Hz at " << c.sample_rate;
        EXPECT_TRUE(wave.idle());
    }
    SquareWave wave(rate);
    wave.change(0, SquareWave::highest_audible);
    EXPECT_EQ(first_sounding(render(wave, 100)), 0);
}

TEST(SquareWave, TonesStartAndStopAtTheirSamples) {
    struct Case {
        int start;
        int stop;
    };
    // The pick sound's 4 ms beeps and 1 ms gaps, a long tone, and a tone shorter than a ramp.
    const Case cases[] = {{0, 192}, {240, 432}, {1000, 25000}, {777, 790}};
    for (const Case& c : cases) {
        SquareWave wave(rate);
        wave.change(c.start, 300);
        wave.change(c.stop, 0);
        auto samples = render(wave, 30000);
        EXPECT_EQ(first_sounding(samples), c.start);
        int ramp_out = std::min(c.stop - c.start, wave.ramp_samples());
        EXPECT_EQ(last_sounding(samples), c.stop + ramp_out - 1);
        EXPECT_TRUE(wave.idle());
    }
}

TEST(SquareWave, BeepsKeepTheirGapsAcrossBuffers) {
    // The fanfare's falling sweep: 5 ms beeps every 10 ms, rendered in device-sized pieces.
    SquareWave wave(rate);
    for (int beep = 0; beep < 3; ++beep) {
        wave.change(100 + 480 * beep, static_cast<uint16_t>(500 - 40 * beep));
        wave.change(100 + 480 * beep + 240, 0);
    }
    std::vector<float> samples;
    for (int piece = 0; piece < 6; ++piece) {
        auto part = render(wave, 300);
        samples.insert(samples.end(), part.begin(), part.end());
    }
    int ramp = wave.ramp_samples();
    for (int beep = 0; beep < 3; ++beep) {
        int start = 100 + 480 * beep;
        EXPECT_EQ(samples[start - 1], 0.0f) << beep;
        EXPECT_NE(samples[start], 0.0f) << beep;
        EXPECT_NE(samples[start + 240 + ramp - 1], 0.0f) << beep;
        EXPECT_EQ(samples[start + 240 + ramp], 0.0f) << beep;
    }
}

TEST(SquareWave, LateChangeTakesEffectAtOnce) {
    SquareWave wave(rate);
    render(wave, 500);
    wave.change(100, 440);
    EXPECT_FALSE(wave.idle());
    auto samples = render(wave, 10);
    EXPECT_NE(samples[0], 0.0f);
    EXPECT_EQ(wave.position(), 510);
}

TEST(SquareWave, PhaseRunsOnAcrossToneChanges) {
    SquareWave plain(rate);
    plain.change(0, 1000);
    auto reference = render(plain, 2000);

    SquareWave repeated(rate);
    repeated.change(0, 1000);
    repeated.change(777, 1000);
    EXPECT_EQ(render(repeated, 2000), reference);

    // At sample 520 a 1000 Hz wave is in its low half; a new pitch carries on from there
    // instead of starting a fresh cycle, and at full level.
    SquareWave changed(rate);
    changed.change(0, 1000);
    changed.change(520, 1100);
    auto samples = render(changed, 2000);
    EXPECT_TRUE(std::equal(samples.begin(), samples.begin() + 520, reference.begin()));
    EXPECT_NEAR(samples[520], -full, 1e-6);
}

// A game that stalls in the middle of a tone is heard as silence from the last moment it
// reached, never as the tone held on; when it comes back, its schedule goes on.
TEST(SquareWave, AStalledGameIsSilentPastWhereItReached) {
    SquareWave wave(rate);
    wave.change(0, 1000);
    wave.change(rate, 0);  // a second of tone, as the game scheduled it
    wave.reached(rate / 10);
    std::vector<float> stalled = render(wave, rate / 2);
    EXPECT_EQ(first_sounding(stalled), 0);
    EXPECT_LE(last_sounding(stalled), rate / 10 + wave.ramp_samples());
    // The game comes back at half a second: the rest of its tone sounds, then its stop.
    wave.reached(rate);
    std::vector<float> resumed = render(wave, rate / 2 + 2 * wave.ramp_samples());
    EXPECT_LE(first_sounding(resumed), wave.ramp_samples());
    EXPECT_GE(last_sounding(resumed), rate / 2 - 1);
    EXPECT_LE(last_sounding(resumed), rate / 2 + wave.ramp_samples());
}

}  // namespace
