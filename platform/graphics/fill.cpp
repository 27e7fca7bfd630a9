// Fill styles and patterns, and the flood fill.
#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/clock.h"
#include "platform/graphics/adapter.h"
#include "platform/graphics/graphics.h"

namespace platform {
namespace {

constexpr int16_t last_fill_style = USER_FILL;

struct Span {
    int y;
    int left;
    int right;
};

struct FillSeed {
    int x;
    int y;
};

// Kept between flood fills so that a fill allocates nothing once the buffers have grown.
struct FloodBuffers {
    std::vector<uint8_t> marked;  // one byte a pixel: already part of the region
    std::vector<Span> region;
    std::vector<FillSeed> pending;
};
FloodBuffers flood;

// Finds the 4-connected region of pixels that are not `border` around the seed, as spans.
// Scanline search with an explicit stack, so no region can overflow the call stack.
void find_region(int seed_x, int seed_y, int border) {
    const int width = adapter.width;
    const int height = adapter.height;
    flood.region.clear();
    flood.pending.clear();
    flood.pending.push_back({seed_x, seed_y});
    while (!flood.pending.empty()) {
        FillSeed seed = flood.pending.back();
        flood.pending.pop_back();
        const uint8_t* row = pixel_row(seed.y);
        uint8_t* marks = flood.marked.data() + static_cast<size_t>(seed.y) * width;
        if (marks[seed.x] || row[seed.x] == border) {
            continue;
        }
        int left = seed.x;
        while (left > 0 && !marks[left - 1] && row[left - 1] != border) {
            --left;
        }
        int right = seed.x;
        while (right < width - 1 && !marks[right + 1] && row[right + 1] != border) {
            ++right;
        }
        std::memset(marks + left, 1, static_cast<size_t>(right - left + 1));
        flood.region.push_back({seed.y, left, right});

        // One seed for every run of open pixels above and below the span.
        for (int y : {seed.y - 1, seed.y + 1}) {
            if (y < 0 || y >= height) {
                continue;
            }
            const uint8_t* next_row = pixel_row(y);
            const uint8_t* next_marks = flood.marked.data() + static_cast<size_t>(y) * width;
            int x = left;
            while (x <= right) {
                while (x <= right && (next_marks[x] || next_row[x] == border)) {
                    ++x;
                }
                if (x > right) {
                    break;
                }
                flood.pending.push_back({x, y});
                while (x <= right && !next_marks[x] && next_row[x] != border) {
                    ++x;
                }
            }
        }
    }
}

}  // namespace

void update_fill_rows() {
    switch (adapter.fill_style) {
        case EMPTY_FILL:
            adapter.fill_rows.fill(0x00);
            break;
        case USER_FILL:
            adapter.fill_rows = adapter.user_pattern;
            break;
        default:
            // The hatched styles of the original are not used; they paint solid.
            adapter.fill_rows.fill(0xFF);
            break;
    }
}

void fill_span(int y, int x0, int x1) {
    uint8_t* row = pixel_row(y);
    uint8_t bits = adapter.fill_rows[y & 7];
    uint8_t colour = static_cast<uint8_t>(adapter.fill_colour & adapter.pixel_mask);
    size_t count = static_cast<size_t>(x1 - x0 + 1);
    if (bits == 0x00 || colour == 0) {
        std::memset(row + x0, 0, count);
    } else if (bits == 0xFF) {
        std::memset(row + x0, colour, count);
    } else {
        // Anchored to the page: pixel x takes bit 7 - (x mod 8) of its row's pattern byte.
        uint8_t cycle[8];
        for (int i = 0; i < 8; ++i) {
            cycle[i] = (bits >> (7 - i)) & 1 ? colour : 0;
        }
        for (int x = x0; x <= x1; ++x) {
            row[x] = cycle[x & 7];
        }
    }
}

}  // namespace platform

using platform::adapter;

void setfillstyle(int16_t pattern, int16_t colour) {
    if (pattern < EMPTY_FILL || pattern > platform::last_fill_style) {
        adapter.result = grError;
        return;
    }
    adapter.fill_style = pattern;
    adapter.fill_colour = colour;
    platform::update_fill_rows();
}

void getfillsettings(FillSettings* settings) {
    settings->pattern = adapter.fill_style;
    settings->colour = adapter.fill_colour;
}

void setfillpattern(const uint8_t* pattern, int16_t colour) {
    std::copy(pattern, pattern + 8, adapter.user_pattern.begin());
    setfillstyle(USER_FILL, colour);
}

void floodfill(int16_t x, int16_t y, int16_t border) {
    if (!platform::on_screen(x, y) || platform::pixel_row(y)[x] == border) {
        platform::clock_charge_pixels(1);
        return;
    }
    size_t pixels = static_cast<size_t>(adapter.width) * static_cast<size_t>(adapter.height);
    if (platform::flood.marked.size() != pixels) {
        platform::flood.marked.assign(pixels, 0);
    }
    // The whole region is found before any of it is painted: the pattern's own pixels may
    // take the border colour, and must neither stop the search nor let it through.
    platform::find_region(x, y, border);
    int64_t painted = 0;
    for (const platform::Span& span : platform::flood.region) {
        platform::fill_span(span.y, span.left, span.right);
        uint8_t* marks =
            platform::flood.marked.data() + static_cast<size_t>(span.y) * adapter.width;
        std::memset(marks + span.left, 0, static_cast<size_t>(span.right - span.left + 1));
        painted += span.right - span.left + 1;
    }
    platform::active_page_changed();
    platform::clock_charge_pixels(painted);
}
