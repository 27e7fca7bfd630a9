// The display metrics fixed by the display set-up and read by every drawing part of the game.
#pragma once

#include <cstdint>

struct DisplayMetrics {
    int16_t graph_driver;
    int16_t graph_mode;
    int16_t x_divisor;
    int16_t y_divisor;
    uint8_t colour_scheme;  // 0 palette colours, 1 two-colour patterns, 2 four-colour ink + pattern
    uint8_t two_pages;
    int16_t colour_count;
    int16_t ink_colour;
    int16_t outline_colour;
    int16_t screen_max_x;
    int16_t screen_max_y;
    int16_t centre_x;
    int16_t centre_y;
    int16_t text_height;
    int16_t char_width;

    void reset();
};

extern DisplayMetrics display;
