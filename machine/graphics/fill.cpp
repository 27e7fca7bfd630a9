// Fill styles and patterns, and the flood fill.
#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "machine/clock.h"
#include "machine/graphics/adapter.h"
#include "machine/graphics/graphics.h"

namespace machine {
namespace {

constexpr int16_t last_fill_style = USER_FILL;

// Pixels are tested a chunk at a time: one bit a pixel, lowest address in the lowest bit.
#if defined(__SSE2__)
constexpr int chunk = 16;
#else
constexpr int chunk = 8;
static_assert(std::endian::native == std::endian::little);
constexpr uint64_t low_bits = 0x7F7F7F7F7F7F7F7FULL;
constexpr uint64_t high_bits = 0x8080808080808080ULL;

uint64_t load_word(const uint8_t* bytes) {
    uint64_t word;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}
#endif
constexpr uint8_t mark = 0x80;

// One row as the fill sees it: a pixel stops the fill when it has the border colour or is
// already part of the region.
struct RowScan {
    const uint8_t* pixels;
    const uint8_t* marks;
    uint8_t border;
    bool border_drawable;  // false when no pixel value can equal the border

    bool stops(int x) const { return marks[x] != 0 || (border_drawable && pixels[x] == border); }
    // A bit for every pixel of the chunk at x that stops the fill.
    uint32_t stop_bits(int x) const {
#if defined(__SSE2__)
        __m128i stopping = _mm_loadu_si128(reinterpret_cast<const __m128i*>(marks + x));
        if (border_drawable) {
            __m128i row = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels + x));
            stopping = _mm_or_si128(stopping, _mm_cmpeq_epi8(row, _mm_set1_epi8(border)));
        }
        return static_cast<uint32_t>(_mm_movemask_epi8(stopping));
#else
        uint64_t stopping = load_word(marks + x);
        if (border_drawable) {
            uint64_t difference = load_word(pixels + x) ^ (0x0101010101010101ULL * border);
            // A byte of the difference is zero exactly where its high bit stays clear here.
            stopping |= ~(((difference & low_bits) + low_bits) | difference) & high_bits;
        }
        // Gathers the high bit of each byte into the low eight bits.
        return static_cast<uint32_t>(((stopping >> 7) * 0x0102040810204080ULL) >> 56);
#endif
    }
    // The first x in [x, last] that does not stop the fill, or last + 1.
    int next_open(int x, int last) const {
        constexpr uint32_t all = (uint64_t{1} << chunk) - 1;
        for (; x + chunk <= last + 1; x += chunk) {
            uint32_t open = ~stop_bits(x) & all;
            if (open != 0) {
                return x + std::countr_zero(open);
            }
        }
        while (x <= last && stops(x)) {
            ++x;
        }
        return x;
    }
    // The first x in [x, last] that stops the fill, or last + 1.
    int next_stop(int x, int last) const {
        for (; x + chunk <= last + 1; x += chunk) {
            uint32_t stopping = stop_bits(x);
            if (stopping != 0) {
                return x + std::countr_zero(stopping);
            }
        }
        while (x <= last && !stops(x)) {
            ++x;
        }
        return x;
    }
    // The left end of the open run that reaches up to the open pixel x.
    int run_start(int x) const {
        int end = x;  // pixels left of `end` are still to be looked at
        for (; end >= chunk; end -= chunk) {
            uint32_t stopping = stop_bits(end - chunk);
            if (stopping != 0) {
                return end - chunk + (31 - std::countl_zero(stopping)) + 1;
            }
        }
        while (end > 0 && !stops(end - 1)) {
            --end;
        }
        return end;
    }
};

// Most runs of a picture's regions are a few pixels long, too short to pay for a call.
void set_bytes(uint8_t* bytes, uint8_t value, size_t count) {
    if (count > 16) {
        std::memset(bytes, value, count);
        return;
    }
    if (count >= 8) {
        const uint64_t word = 0x0101010101010101ULL * value;
        std::memcpy(bytes, &word, 8);
        std::memcpy(bytes + count - 8, &word, 8);
        return;
    }
    for (size_t i = 0; i < count; ++i) {
        bytes[i] = value;
    }
}

struct Span {
    int y;
    int left;
    int right;
};

// Row y is to be searched over [left, right], next to a run of the region in row y - direction.
struct ScanJob {
    int y;
    int left;
    int right;
    int direction;
};

// How far a region reaches in one row.
struct RowExtent {
    int left;
    int right;  // left > right: the region has no pixel in the row
};

// Kept between flood fills so that a fill allocates nothing once the buffers have grown. The
// last region stays marked: a picture may seed one region many times over, and while nothing
// else has drawn since and its paint held no border colour, the region is still the same.
struct FloodBuffers {
    std::vector<uint8_t> marked;  // one byte a pixel: `mark` while part of the last region
    int marked_width = 0;
    std::vector<Span> region;
    std::vector<ScanJob> jobs;
    int64_t region_pixels = 0;
    bool region_reusable = false;
    int region_border = 0;
    uint64_t changes_after_fill = 0;  // the adapter's change count the last fill left
    const uint8_t* region_page = nullptr;
    // Filled in when the region is first reused: how far it reaches in each row.
    std::vector<RowExtent> extents;
    int64_t extent_pixels = 0;
};
FloodBuffers flood;

void forget_region() {
    for (const Span& span : flood.region) {
        set_bytes(flood.marked.data() + static_cast<size_t>(span.y) * adapter.width + span.left, 0,
                  static_cast<size_t>(span.right - span.left + 1));
    }
    flood.region.clear();
    flood.extents.clear();
    flood.region_reusable = false;
}

bool paint_holds_colour(uint8_t value) {
    uint8_t colour = static_cast<uint8_t>(adapter.fill_colour & adapter.pixel_mask);
    bool any_set = false;
    bool any_clear = false;
    for (uint8_t bits : adapter.fill_rows) {
        any_set |= bits != 0x00;
        any_clear |= bits != 0xFF;
    }
    if (colour == 0) {
        return value == 0;
    }
    return (any_set && value == colour) || (any_clear && value == 0);
}

// Paints the marked pixels of row y between left and right, as fill_span would paint them.
void fill_marked(int y, int left, int right) {
    uint8_t* row = pixel_row(y);
    const uint8_t* marks = flood.marked.data() + static_cast<size_t>(y) * adapter.width;
    uint8_t bits = adapter.fill_rows[y & 7];
    uint8_t colour = static_cast<uint8_t>(adapter.fill_colour & adapter.pixel_mask);
    uint8_t cycle[16];
    for (int i = 0; i < 16; ++i) {
        cycle[i] = (bits >> (7 - (i & 7))) & 1 ? colour : 0;
    }
    int x = left & ~7;  // keeps the pattern's phase: chunks start on a multiple of 8
#if defined(__SSE2__)
    const __m128i values = _mm_loadu_si128(reinterpret_cast<const __m128i*>(cycle));
    for (; x + 16 <= right + 1; x += 16) {
        __m128i marked = _mm_cmplt_epi8(
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(marks + x)), _mm_setzero_si128());
        __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
        pixels = _mm_or_si128(_mm_and_si128(marked, values), _mm_andnot_si128(marked, pixels));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x), pixels);
    }
#endif
    for (; x <= right; ++x) {
        if (marks[x] != 0) {
            row[x] = cycle[x & 7];
        }
    }
}

// Paints the last region again. A region of many short runs (a comb's teeth) is painted row
// by row through its marks rather than run by run.
void repaint_region() {
    if (flood.extents.empty()) {
        flood.extents.assign(static_cast<size_t>(adapter.height), RowExtent{adapter.width, -1});
        for (const Span& span : flood.region) {
            RowExtent& extent = flood.extents[static_cast<size_t>(span.y)];
            extent.left = std::min(extent.left, span.left);
            extent.right = std::max(extent.right, span.right);
        }
        flood.extent_pixels = 0;
        for (const RowExtent& extent : flood.extents) {
            flood.extent_pixels += std::max(0, extent.right - extent.left + 1);
        }
    }
    if (static_cast<int64_t>(flood.region.size()) * 32 > flood.extent_pixels) {
        for (int y = 0; y < adapter.height; ++y) {
            const RowExtent& extent = flood.extents[static_cast<size_t>(y)];
            if (extent.left <= extent.right) {
                fill_marked(y, extent.left, extent.right);
            }
        }
    } else {
        for (const Span& span : flood.region) {
            fill_span(span.y, span.left, span.right);
        }
    }
}

// Finds the 4-connected region of pixels that are not `border` around the seed, as runs of
// rows. Each run is marked as it is found and searched from once above and once below, only
// where its neighbour row was not already searched from it, so the work follows the region's
// size; an explicit job stack keeps any region off the call stack.
void find_region(int seed_x, int seed_y, int border) {
    const int width = adapter.width;
    const int height = adapter.height;
    const bool border_drawable = border >= 0 && border <= 0xFF;
    auto row_scan = [&](int y) {
        return RowScan{pixel_row(y), flood.marked.data() + static_cast<size_t>(y) * width,
                       static_cast<uint8_t>(border), border_drawable};
    };
    auto take_run = [&](int y, int left, int right) {
        set_bytes(flood.marked.data() + static_cast<size_t>(y) * width + left, mark,
                  static_cast<size_t>(right - left + 1));
        flood.region.push_back({y, left, right});
    };
    auto search_later = [&](int y, int left, int right, int direction) {
        if (y >= 0 && y < height) {
            flood.jobs.push_back({y, left, right, direction});
        }
    };

    flood.region.clear();
    flood.jobs.clear();
    RowScan seed_row = row_scan(seed_y);
    int seed_left = seed_row.run_start(seed_x);
    int seed_right = seed_row.next_stop(seed_x + 1, width - 1) - 1;
    take_run(seed_y, seed_left, seed_right);
    search_later(seed_y - 1, seed_left, seed_right, -1);
    search_later(seed_y + 1, seed_left, seed_right, 1);

    while (!flood.jobs.empty()) {
        ScanJob job = flood.jobs.back();
        flood.jobs.pop_back();
        RowScan row = row_scan(job.y);
        for (int x = row.next_open(job.left, job.right); x <= job.right;
             x = row.next_open(x, job.right)) {
            // Only a run that starts the job can reach left of it: any later one follows a
            // pixel that stops the fill.
            int left = x == job.left ? row.run_start(x) : x;
            int right = row.next_stop(x + 1, width - 1) - 1;
            take_run(job.y, left, right);
            search_later(job.y + job.direction, left, right, job.direction);
            // Where the run reaches past the job, the row it came from is still unsearched.
            if (left < job.left) {
                search_later(job.y - job.direction, left, job.left - 1, -job.direction);
            }
            if (right > job.right) {
                search_later(job.y - job.direction, job.right + 1, right, -job.direction);
            }
            x = right + 2;  // right + 1 stops the fill or is off the row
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
        set_bytes(row + x0, 0, count);
    } else if (bits == 0xFF) {
        set_bytes(row + x0, colour, count);
    } else {
        // Anchored to the page: pixel x takes bit 7 - (x mod 8) of its row's pattern byte.
        uint8_t cycle[8];
        for (int i = 0; i < 8; ++i) {
            cycle[i] = (bits >> (7 - i)) & 1 ? colour : 0;
        }
        int x = x0;
        for (; x <= x1 && (x & 7) != 0; ++x) {
            row[x] = cycle[x & 7];
        }
        for (; x + 8 <= x1 + 1; x += 8) {
            std::memcpy(row + x, cycle, sizeof cycle);
        }
        for (; x <= x1; ++x) {
            row[x] = cycle[x & 7];
        }
    }
}

}  // namespace machine

using machine::adapter;

void setfillstyle(int16_t pattern, int16_t colour) {
    if (pattern < EMPTY_FILL || pattern > machine::last_fill_style) {
        adapter.result = grError;
        return;
    }
    adapter.fill_style = pattern;
    adapter.fill_colour = colour;
    machine::update_fill_rows();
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
    using machine::flood;
    if (!machine::on_screen(x, y) || machine::pixel_row(y)[x] == border) {
        machine::clock_charge_pixels(1);
        return;
    }
    size_t pixels = static_cast<size_t>(adapter.width) * static_cast<size_t>(adapter.height);
    if (flood.marked.size() != pixels || flood.marked_width != adapter.width) {
        flood.marked.assign(pixels, 0);
        flood.marked_width = adapter.width;
        flood.region.clear();
        flood.extents.clear();
        flood.region_reusable = false;
    }
    bool same_region = flood.region_reusable && adapter.changes == flood.changes_after_fill &&
                       adapter.active == flood.region_page && border == flood.region_border &&
                       flood.marked[static_cast<size_t>(y) * adapter.width + x] != 0;
    if (same_region) {
        machine::repaint_region();
    } else {
        machine::forget_region();
        // The whole region is found before any of it is painted: the pattern's own pixels may
        // take the border colour, and must neither stop the search nor let it through.
        machine::find_region(x, y, border);
        flood.region_pixels = 0;
        for (const machine::Span& span : flood.region) {
            machine::fill_span(span.y, span.left, span.right);
            flood.region_pixels += span.right - span.left + 1;
        }
    }
    machine::active_page_changed();
    flood.region_border = border;
    flood.region_reusable =
        border < 0 || border > 0xFF || !machine::paint_holds_colour(static_cast<uint8_t>(border));
    flood.changes_after_fill = adapter.changes;
    flood.region_page = adapter.active;
    machine::clock_charge_pixels(flood.region_pixels);
}
