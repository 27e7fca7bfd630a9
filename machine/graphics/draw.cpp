// Lines, rectangles, bars and single pixels on the active page.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "machine/clock.h"
#include "machine/graphics/adapter.h"
#include "machine/graphics/graphics.h"

namespace machine {
namespace {

constexpr uint16_t solid_pattern = 0xFFFF;
constexpr uint16_t dotted_pattern = 0xCCCC;
constexpr uint16_t center_pattern = 0xFC78;
constexpr uint16_t dashed_pattern = 0xF8F8;

// One Bresenham line from (x1, y1) to (x2, y2), both ends included, in plain ints so that
// thick lines may step one pixel past the 16-bit range. Only the steps that land on the page
// are walked: a line from one end of the coordinate range to the other costs no more than one
// across the screen. Point i of the line is drawn when bit 15 - (i mod 16) of the pattern is
// set. Returns the number of pixels written.
int64_t thin_line(int x1, int y1, int x2, int y2, uint16_t pattern, uint8_t colour) {
    int dx = x2 - x1;
    int dy = y2 - y1;
    bool x_major = std::abs(dx) >= std::abs(dy);
    // Walk along the major axis a and step the minor axis b.
    int a1 = x_major ? x1 : y1;
    int b1 = x_major ? y1 : x1;
    int a_step = (x_major ? dx : dy) < 0 ? -1 : 1;
    int b_step = (x_major ? dy : dx) < 0 ? -1 : 1;
    int64_t major = x_major ? std::abs(dx) : std::abs(dy);
    int64_t minor = x_major ? std::abs(dy) : std::abs(dx);
    int a_limit = x_major ? adapter.width : adapter.height;
    int b_limit = x_major ? adapter.height : adapter.width;
    if (a_limit <= 0 || b_limit <= 0) {
        return 0;
    }

    // The minor offset of point i, rounded to nearest with halves up: never decreasing in i.
    auto minor_offset = [&](int64_t i) {
        return major == 0 ? 0 : (2 * i * minor + major) / (2 * major);
    };

    // Points whose major coordinate is on the page.
    int64_t first = a_step > 0 ? -static_cast<int64_t>(a1) : a1 - (a_limit - 1);
    int64_t last = a_step > 0 ? a_limit - 1 - static_cast<int64_t>(a1) : a1;
    first = std::max<int64_t>(first, 0);
    last = std::min<int64_t>(last, major);
    // Points whose minor coordinate is on the page: offsets low..high.
    int64_t low = b_step > 0 ? -static_cast<int64_t>(b1) : b1 - (b_limit - 1);
    int64_t high = b_step > 0 ? b_limit - 1 - static_cast<int64_t>(b1) : b1;
    if (first > last || minor_offset(first) > high || minor_offset(last) < low) {
        return 0;
    }
    // Narrow [first, last] to the offsets low..high by bisection, the offset being monotonic.
    if (minor_offset(first) < low) {
        int64_t lo = first;
        int64_t hi = last;  // minor_offset(hi) >= low
        while (lo < hi) {
            int64_t mid = lo + (hi - lo) / 2;
            if (minor_offset(mid) >= low) {
                hi = mid;
            } else {
                lo = mid + 1;
            }
        }
        first = lo;
    }
    if (minor_offset(last) > high) {
        int64_t lo = first;  // minor_offset(lo) <= high
        int64_t hi = last;
        while (lo < hi) {
            int64_t mid = lo + (hi - lo + 1) / 2;
            if (minor_offset(mid) <= high) {
                lo = mid;
            } else {
                hi = mid - 1;
            }
        }
        last = lo;
    }

    // Incremental walk from point `first`: offset = numerator / (2 major), kept as a remainder.
    int64_t twice_major = 2 * major;
    int64_t numerator = 2 * first * minor + major;
    int64_t offset = major == 0 ? 0 : numerator / twice_major;
    int64_t remainder = major == 0 ? 0 : numerator % twice_major;
    int a = a1 + a_step * static_cast<int>(first);
    int b = b1 + b_step * static_cast<int>(offset);
    // Pixel address steps: along a row is 1, along a column is the width.
    ptrdiff_t a_stride = x_major ? 1 : adapter.width;
    ptrdiff_t b_stride = x_major ? adapter.width : 1;
    uint8_t* pixel = x_major ? pixel_row(b) + a : pixel_row(a) + b;
    int64_t written = 0;
    for (int64_t i = first;; ++i) {
        if ((pattern >> (15 - (i & 15))) & 1) {
            *pixel = colour;
            ++written;
        }
        if (i == last) {
            break;
        }
        pixel += a_step * a_stride;
        remainder += 2 * minor;
        if (remainder >= twice_major) {
            remainder -= twice_major;
            pixel += b_step * b_stride;
        }
    }
    return written;
}

uint16_t pattern_of_style(int16_t style, uint16_t user_pattern) {
    switch (style) {
        case DOTTED_LINE:
            return dotted_pattern;
        case CENTER_LINE:
            return center_pattern;
        case DASHED_LINE:
            return dashed_pattern;
        case USERBIT_LINE:
            return user_pattern;
        default:
            return solid_pattern;
    }
}

// A line in the drawing colour and line style, without charging the clock.
int64_t styled_line(int x1, int y1, int x2, int y2) {
    uint8_t colour = static_cast<uint8_t>(adapter.colour & adapter.pixel_mask);
    uint16_t pattern = adapter.line_pattern;
    int64_t written = thin_line(x1, y1, x2, y2, pattern, colour);
    if (adapter.line_thickness == THICK_WIDTH) {
        // Thick lines are three thin ones side by side across the major axis.
        bool x_major = std::abs(x2 - x1) >= std::abs(y2 - y1);
        int across_x = x_major ? 0 : 1;
        int across_y = x_major ? 1 : 0;
        written +=
            thin_line(x1 - across_x, y1 - across_y, x2 - across_x, y2 - across_y, pattern, colour);
        written +=
            thin_line(x1 + across_x, y1 + across_y, x2 + across_x, y2 + across_y, pattern, colour);
    }
    if (written > 0) {
        active_page_changed();
    }
    return written;
}

void charge(int64_t pixels) {
    clock_charge_pixels(std::max<int64_t>(pixels, 1));
}

}  // namespace
}  // namespace machine

using machine::adapter;

void setlinestyle(int16_t style, uint16_t pattern, int16_t thickness) {
    if (style < SOLID_LINE || style > USERBIT_LINE ||
        (thickness != NORM_WIDTH && thickness != THICK_WIDTH)) {
        adapter.result = grError;
        return;
    }
    adapter.line_style = style;
    adapter.line_pattern = machine::pattern_of_style(style, pattern);
    adapter.line_thickness = thickness;
}

void line(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    machine::charge(machine::styled_line(x1, y1, x2, y2));
}

void rectangle(int16_t left, int16_t top, int16_t right, int16_t bottom) {
    // Four sides drawn round from the top-left corner, each restarting the line pattern.
    int64_t written = machine::styled_line(left, top, right, top);
    written += machine::styled_line(right, top, right, bottom);
    written += machine::styled_line(right, bottom, left, bottom);
    written += machine::styled_line(left, bottom, left, top);
    machine::charge(written);
}

void bar(int16_t left, int16_t top, int16_t right, int16_t bottom) {
    int x0 = std::max<int>(std::min(left, right), 0);
    int x1 = std::min<int>(std::max(left, right), adapter.width - 1);
    int y0 = std::max<int>(std::min(top, bottom), 0);
    int y1 = std::min<int>(std::max(top, bottom), adapter.height - 1);
    if (x0 > x1 || y0 > y1) {
        machine::charge(0);
        return;
    }
    for (int y = y0; y <= y1; ++y) {
        machine::fill_span(y, x0, x1);
    }
    machine::active_page_changed();
    machine::charge(static_cast<int64_t>(x1 - x0 + 1) * (y1 - y0 + 1));
}

void putpixel(int16_t x, int16_t y, int16_t colour) {
    if (machine::on_screen(x, y)) {
        machine::pixel_row(y)[x] = static_cast<uint8_t>(colour & adapter.pixel_mask);
        machine::active_page_changed();
    }
    machine::clock_charge_pixels(1);
}

int16_t getpixel(int16_t x, int16_t y) {
    machine::clock_charge_pixels(1);
    if (!machine::on_screen(x, y)) {
        return 0;
    }
    return machine::pixel_row(y)[x];
}
