// The visual page as the window last showed it, so that only rows whose pixels really changed
// are drawn again: the page's version moves on writes that leave the pixels as they were.
#include "host/shown_page.h"

#include <cstring>

namespace host {

bool ShownPage::take(const uint8_t* pixels, int width, int height, std::vector<int>& changed_rows) {
    changed_rows.clear();
    size_t size = static_cast<size_t>(width) * static_cast<size_t>(height);
    if (width != width_ || height != height_) {
        width_ = width;
        height_ = height;
        pixels_.assign(pixels, pixels + size);
        return false;
    }
    for (int y = 0; y < height; ++y) {
        size_t offset = static_cast<size_t>(y) * static_cast<size_t>(width);
        if (std::memcmp(pixels + offset, pixels_.data() + offset, static_cast<size_t>(width)) !=
            0) {
            std::memcpy(pixels_.data() + offset, pixels + offset, static_cast<size_t>(width));
            changed_rows.push_back(y);
        }
    }
    return true;
}

}  // namespace host
