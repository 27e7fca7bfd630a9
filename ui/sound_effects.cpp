// The sound effects: series of beeps on the speaker, each a fixed step from the last.
#include "ui/sound_effects.h"

#include "machine/speaker.h"

void tone_sweep(uint16_t start_frequency, uint16_t on_ms, uint16_t off_ms, uint16_t step,
                int16_t count, int16_t direction, uint8_t enabled) {
    if (enabled == 0) {
        return;
    }
    uint16_t frequency = start_frequency;
    for (int16_t beep = 0; beep < count; ++beep) {
        sound(frequency);
        delay(on_ms);
        nosound();
        delay(off_ms);
        // 16-bit arithmetic: a falling sweep that passes 0 comes out far above hearing.
        frequency = static_cast<uint16_t>(frequency + step * direction);
    }
}

void pick_sound(uint8_t enabled) {
    tone_sweep(300, 4, 1, 50, 3, -1, enabled);
}

void swap_sound(uint8_t enabled) {
    tone_sweep(150, 4, 1, 50, 3, +1, enabled);
}

void solved_fanfare(uint8_t enabled) {
    for (int group = 0; group < 3; ++group) {
        tone_sweep(200, 10, 2, 40, 16, +1, enabled);
        tone_sweep(500, 5, 5, 40, 16, -1, enabled);
        tone_sweep(200, 10, 2, 40, 16, +1, enabled);
    }
}
