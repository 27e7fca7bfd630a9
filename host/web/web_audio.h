// The speaker through Web Audio: tone changes timed in virtual time, played at a small fixed
// latency. Browsers let sound start only after the player has touched the page, so the sound
// device opens on the first key, click or tap and rests while the speaker is silent.
#pragma once

#include <cstdint>

#include "host/square_wave.h"

namespace host {

class WebAudio {
public:
    WebAudio() = default;
    WebAudio(const WebAudio&) = delete;
    WebAudio& operator=(const WebAudio&) = delete;
    ~WebAudio();

    // Called from within a key, click or touch event: the browser allows sound from now on.
    void unlock();
    // The speaker starts a tone (`frequency` > 0) or stops (0) at virtual time `now_us`.
    void tone(int64_t now_us, uint16_t frequency);

    // The sound device wants `count` more samples. Returns whether the speaker is silent.
    bool fill(float* out, int count);

private:
    bool open_ = false;
    int sample_rate_ = 0;
    int64_t latency_samples_ = 0;
    SquareWave wave_{48000};
    // Virtual time `anchor_us_` sounds at sample `anchor_sample_`.
    bool anchored_ = false;
    int64_t anchor_us_ = 0;
    int64_t anchor_sample_ = 0;
};

}  // namespace host
