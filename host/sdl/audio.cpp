// The speaker on the sound device: tone changes timed in virtual time, played at a small fixed
// latency by the device's callback.
#include "host/sdl/audio.h"

#include <SDL.h>

#include "host/sdl/quiet_stderr.h"

namespace host {
namespace {

// Silence this long (in frames) before the device rests: short gaps between tones keep their
// time line, and a tone after a rest is far enough from the last one to start anew.
constexpr int frames_before_rest = 35;

}  // namespace

std::unique_ptr<SpeakerAudio> SpeakerAudio::open() {
    QuietStandardError quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return nullptr;
    }
    std::unique_ptr<SpeakerAudio> audio(new SpeakerAudio);
    SDL_AudioSpec desired{};
    desired.freq = 48000;
    desired.format = AUDIO_F32SYS;
    desired.channels = 1;
    desired.samples = 512;
    desired.callback = &SpeakerAudio::fill;
    desired.userdata = audio.get();
    SDL_AudioSpec obtained{};
    // SDL converts format and channels for us; rate and buffer size may be the device's own.
    audio->device_ =
        SDL_OpenAudioDevice(nullptr, 0, &desired, &obtained,
                            SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
    if (audio->device_ == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    audio->sample_rate_ = obtained.freq;
    // Room for one device buffer and for the game running up to two frames ahead of the wall.
    audio->latency_samples_ = obtained.samples + obtained.freq * 30 / 1000;
    audio->wave_ = SquareWave(obtained.freq);
    // Resting until the first tone: nothing to render before it.
    audio->rest();
    return audio;
}

SpeakerAudio::~SpeakerAudio() {
    wake();
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SpeakerAudio::fill(void* self, uint8_t* stream, int bytes) {
    auto* audio = static_cast<SpeakerAudio*>(self);
    audio->wave_.render(reinterpret_cast<float*>(stream), bytes / static_cast<int>(sizeof(float)));
}

void SpeakerAudio::tone(int64_t now_us, uint16_t frequency) {
    SDL_LockAudioDevice(device_);
    int64_t at = anchor_sample_ + (now_us - anchor_us_) * sample_rate_ / 1'000'000;
    if (frequency != 0 && wave_.idle()) {
        // A tone out of silence keeps the time line of the tones before it, so gaps last what
        // they should, unless that line has come adrift of the device or the device rested (its
        // samples stood still meanwhile): then it starts anew.
        int64_t position = wave_.position();
        if (!anchored_ || resting_ || at < position || at > position + 2 * latency_samples_) {
            anchored_ = true;
            anchor_us_ = now_us;
            anchor_sample_ = position + latency_samples_;
            at = anchor_sample_;
        }
    }
    if (anchored_) {
        wave_.change(at, frequency);
    }
    SDL_UnlockAudioDevice(device_);
    // A paused device's thread already runs: it takes the tone at its next buffer, so a tone
    // out of a rest starts as soon as one out of running silence would.
    if (frequency != 0) {
        wake();
    }
    stopping_ = frequency == 0 && !resting_;
    frames_since_stop_ = 0;
}

void SpeakerAudio::reached(int64_t now_us) {
    if (!anchored_) {
        return;
    }
    SDL_LockAudioDevice(device_);
    wave_.reached(anchor_sample_ + (now_us - anchor_us_) * sample_rate_ / 1'000'000);
    SDL_UnlockAudioDevice(device_);
}

void SpeakerAudio::rest() {
    if (resting_) {
        return;
    }
    resting_ = true;
    SDL_PauseAudioDevice(device_, 1);
    // SDL's own audio thread still wakes for every buffer of a paused device to write silence;
    // held out of the device's lock it sleeps until the next tone.
    SDL_LockAudioDevice(device_);
}

void SpeakerAudio::wake() {
    if (!resting_) {
        return;
    }
    resting_ = false;
    SDL_PauseAudioDevice(device_, 0);
    SDL_UnlockAudioDevice(device_);
}

void SpeakerAudio::rest_if_silent() {
    if (!stopping_ || ++frames_since_stop_ < frames_before_rest) {
        return;
    }
    SDL_LockAudioDevice(device_);
    // Idle means the stop's ramp has been rendered: what follows is silence anyway, no click.
    bool silent = wave_.idle();
    SDL_UnlockAudioDevice(device_);
    if (silent) {
        stopping_ = false;
        rest();
    }
}

}  // namespace host
