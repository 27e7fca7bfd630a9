// Placeholder until the renderer lands: nothing is drawn.
#include "picture/renderer.h"

void draw_picture(const char*, const char*, int16_t, int16_t, int16_t, uint8_t, uint8_t) {}
