// Drawing a GRF picture file onto the screen.
#pragma once

#include <cstdint>

void draw_picture(const char* status_text, const char* path, int16_t outline_colour,
                  int16_t ink_colour, int16_t x_divisor, uint8_t y_divisor, uint8_t colour_scheme);
