// The title screen: drawn at start and end, where it waits for a key, and as the picture of a
// game without a picture file.
#pragma once

#include <cstdint>

void title_screen(uint8_t wait);
