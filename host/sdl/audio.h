// The speaker on the sound device: tone changes timed in virtual time, played at a small fixed
// latency by the device's callback.
#pragma once

#include <cstdint>
#include <memory>

#include "host/square_wave.h"

namespace host {

class SpeakerAudio {
public:
    // Null when no sound device opens; the game then runs silently.
    static std::unique_ptr<SpeakerAudio> open();
    SpeakerAudio(const SpeakerAudio&) = delete;
    SpeakerAudio& operator=(const SpeakerAudio&) = delete;
    ~SpeakerAudio();

    // The speaker starts a tone (`frequency` > 0) or stops (0) at virtual time `now_us`.
    void tone(int64_t now_us, uint16_t frequency);
    // The game has reached virtual time `now_us`: the speaker never sounds past it.
    void reached(int64_t now_us);
    // Called once a frame: rests the device when the speaker has been silent for a while, so
    // that silence costs nothing.
    void rest_if_silent();

private:
    SpeakerAudio() = default;
    static void fill(void* self, uint8_t* stream, int bytes);
    // Pauses the device and keeps its thread asleep; `wake` undoes it.
    void rest();
    void wake();

    uint32_t device_ = 0;
    int sample_rate_ = 0;
    int64_t latency_samples_ = 0;
    SquareWave wave_{48000};
    bool resting_ = false;
    bool stopping_ = false;  // a tone stopped and the device still runs
    int frames_since_stop_ = 0;
    // Virtual time `anchor_us_` sounds at sample `anchor_sample_`.
    bool anchored_ = false;
    int64_t anchor_us_ = 0;
    int64_t anchor_sample_ = 0;
};

}  // namespace host
