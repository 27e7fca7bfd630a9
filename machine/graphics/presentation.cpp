// What a backend shows: the visual page, the colour of each pixel value, and a change count.
#include "machine/graphics/presentation.h"

#include <algorithm>

#include "machine/graphics/adapter.h"

namespace machine {

FrameView visual_frame() {
    FrameView frame;
    frame.version = adapter.display_version;
    if (adapter.mode == nullptr) {
        return frame;
    }
    frame.open = true;
    frame.width = adapter.width;
    frame.height = adapter.height;
    frame.pixels = page_pixels(adapter.visual_index);
    for (int value = 0; value <= adapter.pixel_mask; ++value) {
        frame.rgb[value] = pixel_rgb(static_cast<uint8_t>(value));
    }
    // Both versions come from one counter, so the newer one moves whenever either does.
    frame.version = std::max(adapter.display_version, adapter.page_version[adapter.visual_index]);
    return frame;
}

}  // namespace machine
