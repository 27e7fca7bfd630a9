// What a backend needs to show the visual page: pixels, their colours and the screen's shape.
#pragma once

#include <array>
#include <cstdint>

namespace machine {

struct FrameView {
    bool open = false;  // false while graphics are closed
    int width = 0;      // the mode's size in pixels
    int height = 0;
    const uint8_t* pixels = nullptr;  // the visual page, row by row, one pixel value a byte
    std::array<uint32_t, 16> rgb{};   // 0xRRGGBB of each pixel value the mode can hold
    int aspect_width = 4;             // the whole screen is shown with this shape
    int aspect_height = 3;
    uint64_t version = 0;  // changes whenever what the visual page shows changes
};

FrameView visual_frame();

}  // namespace machine
