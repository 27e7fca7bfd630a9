// The visual page as the window last showed it, so that only rows whose pixels really changed
// are drawn again: the page's version moves on writes that leave the pixels as they were.
#pragma once

#include <cstdint>
#include <vector>

namespace host {

class ShownPage {
public:
    // Takes `pixels` (width x height, one byte a pixel) as shown and lists the rows that differ
    // from the last ones taken. Returns false when there is nothing to compare with (the first
    // page, another size, or after `forget`): then every row counts as changed.
    bool take(const uint8_t* pixels, int width, int height, std::vector<int>& changed_rows);
    // The next `take` starts afresh.
    void forget() { width_ = height_ = 0; }

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> pixels_;
};

}  // namespace host
