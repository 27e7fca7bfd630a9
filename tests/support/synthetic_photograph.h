// A made-up photograph for the picture tool to work on: the tool's tests check what it makes of
// it and the picture benchmark times the making, so both read the same scene.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "host/image_file.h"

// A smooth 640 x 480 scene with grain, like a photograph: a sky from deep to pale blue, a
// sun, two hills, a lake, a red house and a little noise everywhere.
inline host::RgbImage synthetic_photograph() {
    host::RgbImage image;
    image.width = 640;
    image.height = 480;
    image.rgb.resize(640 * 480 * 3);
    uint32_t noise = 12345;
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) {
            double r = 60 + y * 0.3, g = 110 + y * 0.25, b = 200 + y * 0.08;
            if (std::hypot(x - 470, y - 110) < 50) {
                r = 250, g = 215, b = 70;
            }
            double hill = 290 - 60 * std::sin(x / 110.0) - 25 * std::sin(x / 37.0);
            if (y > hill) {
                r = 50 + (y - hill) * 0.1, g = 130 - (y - hill) * 0.15, b = 45;
            }
            if (y > 400 && std::hypot((x - 160) / 2.5, y - 430) < 30) {
                r = 40, g = 90, b = 170;
            }
            if (x > 330 && x < 450 && y > 320 && y < 410) {
                r = 190, g = 40, b = 35;
            }
            noise = noise * 1103515245 + 12345;
            double grain = static_cast<double>(noise >> 16 & 31) - 16;
            uint8_t* pixel = &image.rgb[(static_cast<size_t>(y) * 640 + x) * 3];
            pixel[0] = static_cast<uint8_t>(std::clamp(r + grain, 0.0, 255.0));
            pixel[1] = static_cast<uint8_t>(std::clamp(g + grain, 0.0, 255.0));
            pixel[2] = static_cast<uint8_t>(std::clamp(b + grain, 0.0, 255.0));
        }
    }
    return image;
}
