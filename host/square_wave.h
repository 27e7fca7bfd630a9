// The speaker as sound: a band-limited square wave that follows tone changes at exact samples.
#pragma once

#include <array>
#include <cstdint>

namespace host {

class SquareWave {
public:
    // Frequencies above this play as silence: nobody hears them, and they would only alias.
    static constexpr int highest_audible = 15000;
    static constexpr int oversampling = 8;
    static constexpr float amplitude = 0.15f;

    explicit SquareWave(int sample_rate);

    // From sample `at` on, sound `frequency` hertz (0 stops). Changes come in time order; one
    // for a sample already rendered takes effect at the next sample rendered.
    void change(int64_t at, uint16_t frequency);
    // The game has reached sample `at`: past it the wave is silent, whatever the last change
    // said, until the game reaches further and its schedule goes on. A game that stalls is
    // never heard holding a tone.
    void reached(int64_t at);
    // Renders the next `count` samples.
    void render(float* out, int count);

    // Samples rendered so far: the time line that `change` counts in.
    int64_t position() const { return position_; }
    // Silent with no change waiting, so a new tone may start a new time line.
    bool idle() const;
    // Samples the start and stop ramps take.
    int ramp_samples() const { return ramp_samples_; }

private:
    struct Change {
        int64_t at;
        uint16_t frequency;
    };
    // Enough for far more changes than a frame of the game can make; when it overflows, the
    // oldest change is lost and the newest one still wins.
    static constexpr int queue_capacity = 1024;

    void apply(uint16_t frequency);

    int sample_rate_;
    int ramp_samples_;
    std::array<Change, queue_capacity> queue_{};
    int queue_head_ = 0;
    int queue_count_ = 0;
    int64_t position_ = 0;
    bool sounding_ = false;
    int64_t reached_ = -1;  // -1 until the game says how far it has come
    double phase_ = 0;      // in periods, 0 to 1
    double increment_ = 0;  // phase step per sub-sample of the last audible tone
    double envelope_ = 0;
};

}  // namespace host
