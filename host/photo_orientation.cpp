// EXIF orientation, read and applied.
#include "host/photo_orientation.h"

#include <utility>
#include <vector>

namespace host {

// Every failure, from a short block to a bad header or an entry out of range, gives 1, the upright
// orientation.
int exif_orientation(const uint8_t* block, size_t size) {
    static const uint8_t exif_mark[6] = {'E', 'x', 'i', 'f', 0, 0};
    // Six bytes of mark plus the eight-byte TIFF header at least.
    if (block == nullptr || size < 6 + 8) {
        return 1;
    }
    for (int i = 0; i < 6; ++i) {
        if (block[i] != exif_mark[i]) {
            return 1;
        }
    }
    // A TIFF header follows: byte order, 42, the first directory's offset.
    const uint8_t* tiff = block + 6;
    const size_t length = size - 6;
    bool little;
    if (tiff[0] == 'I' && tiff[1] == 'I') {
        little = true;
    } else if (tiff[0] == 'M' && tiff[1] == 'M') {
        little = false;
    } else {
        return 1;
    }
    // Offsets count from the TIFF header, in the byte order it names.
    auto u16 = [&](size_t at) -> unsigned {
        return little ? tiff[at] | tiff[at + 1] << 8 : tiff[at] << 8 | tiff[at + 1];
    };
    auto u32 = [&](size_t at) -> unsigned long {
        return little ? u16(at) | static_cast<unsigned long>(u16(at + 2)) << 16
                      : static_cast<unsigned long>(u16(at)) << 16 | u16(at + 2);
    };
    // 42 follows the byte order in every TIFF header; anything else is not one.
    if (u16(2) != 42) {
        return 1;
    }
    const unsigned long directory = u32(4);
    // Written as a subtraction so that a huge offset cannot wrap; the two bytes are the entry
    // count.
    if (directory > length || length - directory < 2) {
        return 1;
    }
    const unsigned entries = u16(directory);
    // Only the first directory is searched. Each entry is 12 bytes: tag, type, count and a
    // four-byte value.
    for (unsigned i = 0; i < entries; ++i) {
        const unsigned long entry = directory + 2 + 12ul * i;
        if (entry > length || length - entry < 12) {
            return 1;
        }
        // Orientation is a SHORT, its value in the first two bytes of the entry's value.
        if (u16(entry) == 0x0112 && u16(entry + 2) == 3) {
            const unsigned value = u16(entry + 8);
            // A value outside 1..8 is treated as upright.
            return value >= 1 && value <= 8 ? static_cast<int>(value) : 1;
        }
    }
    return 1;
}

void apply_orientation(RgbImage& image, int orientation) {
    if (orientation <= 1 || orientation > 8 || image.width <= 0 || image.height <= 0) {
        return;
    }
    const int w = image.width, h = image.height;
    // Orientations 5 to 8 swap the sides.
    const bool swapped = orientation >= 5;
    // For example, a 4000 × 3000 photo with orientation 6 comes out 3000 × 4000.
    const int out_w = swapped ? h : w, out_h = swapped ? w : h;
    // The pixel count stays the same, so the buffer size does too.
    std::vector<uint8_t> out(image.rgb.size());
    for (int y = 0; y < out_h; ++y) {
        for (int x = 0; x < out_w; ++x) {
            // The photo's stored pixel that shows at (x, y) once it is upright.
            int sx, sy;
            switch (orientation) {
                case 2:
                    sx = w - 1 - x, sy = y;
                    break;
                case 3:
                    sx = w - 1 - x, sy = h - 1 - y;
                    break;
                case 4:
                    sx = x, sy = h - 1 - y;
                    break;
                case 5:
                    sx = y, sy = x;
                    break;
                case 6:
                    // Output (0, 0) takes stored (0, h-1), so the stored left column, read bottom
                    // to top, becomes the top row: a quarter turn clockwise.
                    sx = y, sy = h - 1 - x;
                    break;
                case 7:
                    sx = w - 1 - y, sy = h - 1 - x;
                    break;
                default:
                    sx = w - 1 - y, sy = x;
                    break;  // 8
            }
            // The source is indexed with the stored width w, the target with out_w.
            const uint8_t* from = &image.rgb[(static_cast<size_t>(sy) * w + sx) * 3];
            uint8_t* to = &out[(static_cast<size_t>(y) * out_w + x) * 3];
            to[0] = from[0];
            to[1] = from[1];
            to[2] = from[2];
        }
    }
    image.rgb = std::move(out);
    image.width = out_w;
    image.height = out_h;
}

}  // namespace host
