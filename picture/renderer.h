// Drawing a GRF picture file onto the screen.
#pragma once

#include <cstdint>

// Draws the picture file `path`, or ends the run: message 2 when the file does not open,
// message 3 after the whole picture is drawn when it fails its integrity test.
void draw_picture(const char* status_text, const char* path, int16_t outline_colour,
                  int16_t ink_colour, int16_t x_divisor, uint8_t y_divisor, uint8_t colour_scheme);

struct PictureOutcome {
    bool opened;
    uint16_t mismatch_count;
};

// The drawing itself, without the fatal ending: what `draw_picture` does before it decides
// how the run goes on. Tools use it to keep the screen of a file that fails.
PictureOutcome render_picture(const char* status_text, const char* path, int16_t outline_colour,
                              int16_t ink_colour, int16_t x_divisor, uint8_t y_divisor,
                              uint8_t colour_scheme);
