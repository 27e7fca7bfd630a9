// Images of screen rectangles: their size, capturing them and putting them back.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>

#include "machine/clock.h"
#include "machine/graphics/adapter.h"
#include "machine/graphics/graphics.h"

namespace machine {
namespace {

// An image is a 4-byte header, width - 1 and height - 1 as little-endian 16-bit words, then
// one byte a pixel, row by row.
constexpr uint32_t header_bytes = 4;

// The rectangle an image covers, with its corners put in order, so a rectangle given from either
// corner describes the same pixels.
struct Extent {
    int left;
    int top;
    int width;
    int height;
    uint32_t bytes;  // 0 when the image would not fit the 32-bit size
};

// Works in 64 bits because the widest rectangle overflows 32: left -32768 and right 32767 on both
// axes give width and height 65536, and 4 + 65536 * 65536 = 4294967300 is past the 32-bit maximum,
// so bytes is 0.
Extent extent_of(int16_t left, int16_t top, int16_t right, int16_t bottom) {
    Extent extent{};
    extent.left = std::min(left, right);
    extent.top = std::min(top, bottom);
    extent.width = std::max(left, right) - extent.left + 1;
    extent.height = std::max(top, bottom) - extent.top + 1;
    uint64_t bytes = header_bytes + static_cast<uint64_t>(extent.width) * extent.height;
    extent.bytes = bytes <= std::numeric_limits<uint32_t>::max() ? static_cast<uint32_t>(bytes) : 0;
    return extent;
}

// Stores one less than each size, so a width of 65536 still fits two bytes; a width of 320 is
// stored as 319 = 0x013F, giving 0x3F then 0x01.
void write_header(uint8_t* image, int width, int height) {
    image[0] = static_cast<uint8_t>((width - 1) & 0xFF);
    image[1] = static_cast<uint8_t>((width - 1) >> 8);
    image[2] = static_cast<uint8_t>((height - 1) & 0xFF);
    image[3] = static_cast<uint8_t>((height - 1) >> 8);
}

// Adds back the one taken off in the header, so a read width is always between 1 and 65536.
int read_width(const uint8_t* image) {
    return (image[0] | image[1] << 8) + 1;
}

int read_height(const uint8_t* image) {
    return (image[2] | image[3] << 8) + 1;
}

// Combines `rows` rows of `count` source pixels into the page, starting at `destination`.
template <typename Combine>
void put_rows(const uint8_t* source, int source_width, uint8_t* destination, int rows, int count,
              Combine combine) {
    // Source rows are source_width apart because an image's rows are packed, while page rows are
    // adapter.width apart; this lets a clipped part of an image land in a clipped part of the
    // page.
    for (int r = 0; r < rows; ++r) {
        const uint8_t* s = source + static_cast<size_t>(r) * source_width;
        uint8_t* d = destination + static_cast<size_t>(r) * adapter.width;
        for (int i = 0; i < count; ++i) {
            d[i] = combine(d[i], s[i]);
        }
    }
}

}  // namespace
}  // namespace machine

using machine::adapter;

// Returns 0 when the rectangle is too large to describe, which getimage treats as a refusal.
uint32_t imagesize(int16_t left, int16_t top, int16_t right, int16_t bottom) {
    return machine::extent_of(left, top, right, bottom).bytes;
}

void getimage(int16_t left, int16_t top, int16_t right, int16_t bottom, void* image) {
    machine::Extent extent = machine::extent_of(left, top, right, bottom);
    // A null buffer or an oversized rectangle writes nothing but still costs one pixel of time;
    // otherwise the buffer must hold extent.bytes bytes.
    if (image == nullptr || extent.bytes == 0) {
        machine::clock_charge_pixels(1);
        return;
    }
    auto* out = static_cast<uint8_t*>(image);
    machine::write_header(out, extent.width, extent.height);
    out += machine::header_bytes;
    // Pixels off the screen are kept in the image as value 0, so it keeps its full size.
    int x0 = std::max(extent.left, 0);
    // The column range is the same for every row, so it is clipped once here; for left -3, width
    // 10 on a 320-wide screen, x0 is 0 and x1 is 7.
    int x1 = std::min(extent.left + extent.width, adapter.width);  // exclusive
    int64_t copied = 0;
    for (int row = 0; row < extent.height; ++row) {
        uint8_t* line = out + static_cast<size_t>(row) * extent.width;
        int y = extent.top + row;
        if (y < 0 || y >= adapter.height || x0 >= x1) {
            std::memset(line, 0, static_cast<size_t>(extent.width));
            continue;
        }
        // Continuing that example, before is 3 zero pixels, inside is 7 copied pixels and nothing
        // is left to zero on the right.
        int before = x0 - extent.left;
        int inside = x1 - x0;
        std::memset(line, 0, static_cast<size_t>(before));
        std::memcpy(line + before, machine::pixel_row(y) + x0, static_cast<size_t>(inside));
        std::memset(line + before + inside, 0, static_cast<size_t>(extent.width - before - inside));
        copied += inside;
    }
    // Charges only the pixels taken from the page, but at least one, so an image wholly off the
    // screen is not free.
    machine::clock_charge_pixels(std::max<int64_t>(copied, 1));
}

void putimage(int16_t left, int16_t top, const void* image, int16_t op) {
    // Operations outside COPY_PUT to NOT_PUT are refused before the header is read.
    if (image == nullptr || op < COPY_PUT || op > NOT_PUT) {
        machine::clock_charge_pixels(1);
        return;
    }
    const auto* in = static_cast<const uint8_t*>(image);
    int width = machine::read_width(in);
    int height = machine::read_height(in);
    in += machine::header_bytes;
    // Clipped to the screen on every side.
    int x0 = std::max<int>(left, 0);
    // The stored size is trusted as the image's size; clipping then keeps only what lies on the
    // screen, and nothing is drawn when no pixel does.
    int x1 = std::min(left + width, adapter.width);  // exclusive
    int y0 = std::max<int>(top, 0);
    int y1 = std::min(top + height, adapter.height);  // exclusive
    if (x0 >= x1 || y0 >= y1) {
        machine::clock_charge_pixels(1);
        return;
    }
    // Skips the rows and columns clipped off the top and left: for left -5 and width 20, x0 is 0,
    // x1 is 15 and each row's copy starts 5 pixels into the image.
    const uint8_t* source = in + static_cast<size_t>(y0 - top) * width + (x0 - left);
    int count = x1 - x0;
    int row_count = y1 - y0;
    uint8_t* destination = machine::pixel_row(y0) + x0;
    const uint8_t mask = adapter.pixel_mask;
    switch (op) {
        case COPY_PUT:
            // COPY_PUT, XOR_PUT and OR_PUT keep the result within the mode's pixel depth by
            // masking it, so stray high bits in an image never reach the page.
            machine::put_rows(source, width, destination, row_count, count,
                              [mask](uint8_t, uint8_t s) { return uint8_t(s & mask); });
            break;
        case XOR_PUT:
            machine::put_rows(source, width, destination, row_count, count,
                              [mask](uint8_t d, uint8_t s) { return uint8_t((d ^ s) & mask); });
            break;
        case OR_PUT:
            machine::put_rows(source, width, destination, row_count, count,
                              [mask](uint8_t d, uint8_t s) { return uint8_t((d | s) & mask); });
            break;
        // AND needs no mask: the result's bits are a subset of the page pixel's own.
        case AND_PUT:
            machine::put_rows(source, width, destination, row_count, count,
                              [](uint8_t d, uint8_t s) { return uint8_t(d & s); });
            break;
        case NOT_PUT:
            // The complement within the mode's pixel depth; what was there does not matter.
            machine::put_rows(source, width, destination, row_count, count,
                              [mask](uint8_t, uint8_t s) { return uint8_t(~s & mask); });
            break;
    }
    machine::active_page_changed();
    // The time charged is the clipped area actually written, count times row_count.
    machine::clock_charge_pixels(static_cast<int64_t>(count) * row_count);
}
