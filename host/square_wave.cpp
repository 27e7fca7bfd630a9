// The speaker as sound: a band-limited square wave that follows tone changes at exact samples.
#include "host/square_wave.h"

#include <algorithm>

namespace host {

SquareWave::SquareWave(int sample_rate)
    : sample_rate_(sample_rate), ramp_samples_(std::max(1, sample_rate / 1000)) {}

void SquareWave::change(int64_t at, uint16_t frequency) {
    if (queue_count_ == queue_capacity) {
        queue_head_ = (queue_head_ + 1) % queue_capacity;
        --queue_count_;
    }
    queue_[(queue_head_ + queue_count_) % queue_capacity] = Change{at, frequency};
    ++queue_count_;
}

bool SquareWave::idle() const {
    return !sounding_ && envelope_ == 0 && queue_count_ == 0;
}

void SquareWave::apply(uint16_t frequency) {
    sounding_ = frequency > 0 && frequency <= highest_audible && 2 * frequency < sample_rate_;
    // An inaudible tone keeps the last audible one going while it ramps out.
    if (sounding_) {
        increment_ = frequency / (static_cast<double>(sample_rate_) * oversampling);
    }
}

void SquareWave::reached(int64_t at) {
    reached_ = at;
}

void SquareWave::render(float* out, int count) {
    for (int i = 0; i < count; ++i, ++position_) {
        while (queue_count_ > 0 && queue_[queue_head_].at <= position_) {
            apply(queue_[queue_head_].frequency);
            queue_head_ = (queue_head_ + 1) % queue_capacity;
            --queue_count_;
        }
        // The envelope moves one step a sample; each sample takes the mean of its two ends, so a
        // ramp starts and ends half a step from silence and is as long going up as coming down.
        double before = envelope_;
        double step = 1.0 / ramp_samples_;
        bool audible = sounding_ && (reached_ < 0 || position_ < reached_);
        envelope_ = audible ? std::min(1.0, envelope_ + step) : std::max(0.0, envelope_ - step);
        if (envelope_ > 1.0 - step / 2) {
            envelope_ = 1.0;
        } else if (envelope_ < step / 2) {
            envelope_ = 0.0;
        }
        double level = (before + envelope_) / 2;
        if (level == 0) {
            out[i] = 0.0f;
            continue;
        }
        // Averaging the sub-samples is a box filter: the edges of the square soften to a slope
        // instead of folding their harmonics back into the audible range.
        double sum = 0;
        for (int k = 0; k < oversampling; ++k) {
            sum += phase_ < 0.5 ? 1.0 : -1.0;
            phase_ += increment_;
            if (phase_ >= 1.0) {
                phase_ -= 1.0;
            }
        }
        out[i] = static_cast<float>(amplitude * level * sum / oversampling);
    }
}

}  // namespace host
