// PNG files for the tests compiled to WebAssembly: the chunks here, the compression by node.
#include "host/image_file.h"

#include <emscripten.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>

// Both return the bytes written to `out`, or -1 when the data does not fit or is corrupt.
EM_JS(int, node_inflate, (const uint8_t* data, int size, uint8_t* out, int capacity), {
    try {
        // inflateSync reads a view straight into the wasm heap without copying; a malformed zlib
        // stream throws, and the catch turns that into -1.
        const inflated = require('zlib').inflateSync(HEAPU8.subarray(data, data + size));
        // The length is checked before anything is written, so `out` is never written past
        // `capacity` bytes.
        if (inflated.length > capacity)
            return -1;
        HEAPU8.set(inflated, out);
        return inflated.length;
    } catch (e) {
        return -1;
    }
});

// The caller sizes `capacity`; -1 here means only that the compressed stream came out larger than
// that.
EM_JS(int, node_deflate, (const uint8_t* data, int size, uint8_t* out, int capacity), {
    const deflated = require('zlib').deflateSync(HEAPU8.subarray(data, data + size));
    if (deflated.length > capacity)
        return -1;
    HEAPU8.set(deflated, out);
    return deflated.length;
});

namespace host {
namespace {

// The eight bytes that every PNG file starts with: load_image compares the file's first eight
// bytes to them, and save_png writes them first.
constexpr std::array<uint8_t, 8> signature{137, 80, 78, 71, 13, 10, 26, 10};

// Big-endian, as PNG stores every integer; bytes 00 00 02 80 give 640.
uint32_t read_be32(const uint8_t* bytes) {
    return uint32_t(bytes[0]) << 24 | uint32_t(bytes[1]) << 16 | uint32_t(bytes[2]) << 8 | bytes[3];
}

void append_be32(std::vector<uint8_t>& bytes, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        bytes.push_back(static_cast<uint8_t>(value >> shift));
    }
}

// Bitwise CRC-32 as PNG chunks use it, starting from all ones and complemented at the end. `0u -
// (crc & 1u)` is all ones when the low bit is set and zero otherwise, so the polynomial is xored
// in without a branch.
uint32_t crc32(const uint8_t* bytes, size_t size) {
    uint32_t crc = 0xffffffffu;
    for (size_t i = 0; i < size; ++i) {
        crc ^= bytes[i];
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
        }
    }
    return ~crc;
}

// The length counts only the data, and the CRC covers type and data but not the length, so `start`
// is taken after the length is appended.
void append_chunk(std::vector<uint8_t>& png, const char* type, const std::vector<uint8_t>& data) {
    append_be32(png, static_cast<uint32_t>(data.size()));
    size_t start = png.size();
    png.insert(png.end(), type, type + 4);
    png.insert(png.end(), data.begin(), data.end());
    append_be32(png, crc32(png.data() + start, png.size() - start));
}

// Returns whichever neighbour is nearest the estimate, with ties going to left, then up. For left
// 10, up 20 and up_left 15, the estimate is 15 and the distances are 5, 5 and 0, so up_left is
// returned.
int paeth(int left, int up, int up_left) {
    int estimate = left + up - up_left;
    int to_left = std::abs(estimate - left), to_up = std::abs(estimate - up),
        to_up_left = std::abs(estimate - up_left);
    if (to_left <= to_up && to_left <= to_up_left)
        return left;
    return to_up <= to_up_left ? up : up_left;
}

// Undoes the per-row filters in place; false on an unknown filter.
bool unfilter(std::vector<uint8_t>& rows, int height, size_t row_bytes, int pixel_bytes) {
    for (int y = 0; y < height; ++y) {
        // Each row starts with its filter byte, so the stride is row_bytes + 1.
        uint8_t* row = rows.data() + y * (row_bytes + 1);
        uint8_t filter = row[0];
        uint8_t* pixels = row + 1;
        // The previous row has already been unfiltered, which is what filters 2–4 need. For the
        // top row, the bytes above count as zero.
        const uint8_t* previous = y > 0 ? pixels - (row_bytes + 1) : nullptr;
        for (size_t i = 0; i < row_bytes; ++i) {
            // "Left" is the same channel of the previous pixel, pixel_bytes back, and it is zero
            // for the first pixel of a row.
            int left = i >= size_t(pixel_bytes) ? pixels[i - pixel_bytes] : 0;
            int up = previous ? previous[i] : 0;
            int up_left = previous && i >= size_t(pixel_bytes) ? previous[i - pixel_bytes] : 0;
            switch (filter) {
                case 0:
                    break;
                case 1:
                    // uint8_t addition wraps modulo 256, which is the arithmetic PNG filters
                    // expect.
                    pixels[i] += left;
                    break;
                case 2:
                    pixels[i] += up;
                    break;
                case 3:
                    // The sum is taken in int, so 200 and 100 average to 150 instead of wrapping
                    // first.
                    pixels[i] += (left + up) / 2;
                    break;
                case 4:
                    pixels[i] += paeth(left, up, up_left);
                    break;
                default:
                    return false;
            }
        }
    }
    return true;
}

}  // namespace

bool load_image(const char* path, host::RgbImage& image, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)),
                              std::istreambuf_iterator<char>());
    auto fail = [&](const char* why) {
        error = std::string("cannot read ") + path + ": " + why;
        return false;
    };
    if (!in.is_open() && file.empty())
        return fail("no such file");
    if (file.size() < signature.size() ||
        !std::equal(signature.begin(), signature.end(), file.begin())) {
        return fail("not a PNG file");
    }
    int width = 0, height = 0, colour_type = -1;
    std::vector<uint8_t> compressed, palette;
    size_t at = signature.size();
    // Each chunk takes 12 bytes besides its data: length, type and CRC. The CRC is skipped, not
    // checked.
    while (at + 12 <= file.size()) {
        uint32_t length = read_be32(&file[at]);
        // Written as a subtraction so that at + length cannot overflow. The loop condition already
        // guarantees the right side does not go negative.
        if (length > file.size() - at - 12)
            return fail("a chunk runs past the end");
        std::string type(file.begin() + at + 4, file.begin() + at + 8);
        const uint8_t* data = &file[at + 8];
        // An IHDR shorter than 13 bytes is ignored; colour_type then stays -1 and the load fails
        // below.
        if (type == "IHDR" && length >= 13) {
            width = static_cast<int>(read_be32(data));
            height = static_cast<int>(read_be32(data + 4));
            // Byte 8 is the bit depth and byte 12 the interlace method.
            if (data[8] != 8 || data[12] != 0)
                return fail("only 8-bit, non-interlaced PNG is read here");
            colour_type = data[9];
        } else if (type == "PLTE") {
            palette.assign(data, data + length);
        } else if (type == "IDAT") {
            compressed.insert(compressed.end(), data, data + length);
        } else if (type == "IEND") {
            break;
        }
        at += 12 + length;
    }
    // Bytes per pixel, indexed by PNG colour type. Types 1 and 5 do not exist and map to 0.
    const int channels[] = {1, 0, 3, 1, 2, 0, 4};
    if (colour_type < 0 || colour_type > 6 || channels[colour_type] == 0)
        return fail("unknown colour type");
    // The cap keeps the row buffer within int for node_inflate: (16384·4 + 1)·16384 is about
    // 1.07e9.
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384)
        return fail("bad size");
    int pixel_bytes = channels[colour_type];
    size_t row_bytes = size_t(width) * pixel_bytes;
    std::vector<uint8_t> rows((row_bytes + 1) * height);
    int inflated = node_inflate(compressed.data(), static_cast<int>(compressed.size()), rows.data(),
                                static_cast<int>(rows.size()));
    // The inflated data must fill the buffer exactly. A short stream means truncated data, and a
    // longer one has already returned -1.
    if (inflated != static_cast<int>(rows.size()))
        return fail("corrupt image data");
    if (!unfilter(rows, height, row_bytes, pixel_bytes))
        return fail("unknown row filter");
    image.width = width;
    image.height = height;
    image.rgb.clear();
    image.rgb.reserve(size_t(width) * height * 3);
    for (int y = 0; y < height; ++y) {
        const uint8_t* pixel = rows.data() + y * (row_bytes + 1) + 1;
        for (int x = 0; x < width; ++x, pixel += pixel_bytes) {
            if (colour_type == 3) {
                // Palette index i needs bytes 3i to 3i + 2.
                if (size_t(pixel[0]) * 3 + 2 >= palette.size())
                    return fail("colour outside the palette");
                image.rgb.insert(image.rgb.end(), &palette[pixel[0] * 3],
                                 &palette[pixel[0] * 3] + 3);
            } else if (colour_type == 0 || colour_type == 4) {
                // Grey is copied into all three channels. Any alpha byte is dropped, because the
                // pointer steps by pixel_bytes.
                image.rgb.insert(image.rgb.end(), 3, pixel[0]);
            } else {
                image.rgb.insert(image.rgb.end(), pixel, pixel + 3);
            }
        }
    }
    return true;
}

// Always writes 8-bit RGB, non-interlaced, with filter 0 on every row, so the rows are the raw
// pixels, each behind a zero byte.
bool save_png(const char* path, const host::RgbImage& image, std::string& error) {
    if (image.width <= 0 || image.height <= 0 ||
        image.rgb.size() != static_cast<size_t>(image.width) * image.height * 3) {
        error = std::string("cannot write ") + path + ": the image has no consistent size";
        return false;
    }
    size_t row_bytes = size_t(image.width) * 3;
    std::vector<uint8_t> rows;
    rows.reserve((row_bytes + 1) * image.height);
    for (int y = 0; y < image.height; ++y) {
        rows.push_back(0);
        rows.insert(rows.end(), image.rgb.begin() + y * row_bytes,
                    image.rgb.begin() + (y + 1) * row_bytes);
    }
    // Leaves room for deflate output that is slightly larger than its input, as incompressible
    // data gives; anything larger still makes node_deflate return -1.
    std::vector<uint8_t> compressed(rows.size() + rows.size() / 100 + 1024);
    int size = node_deflate(rows.data(), static_cast<int>(rows.size()), compressed.data(),
                            static_cast<int>(compressed.size()));
    if (size < 0) {
        error = std::string("cannot write ") + path + ": compression failed";
        return false;
    }
    compressed.resize(size);
    std::vector<uint8_t> header;
    append_be32(header, static_cast<uint32_t>(image.width));
    append_be32(header, static_cast<uint32_t>(image.height));
    // Bit depth 8 and colour type 2 (truecolour), followed by the compression, filter and
    // interlace methods, all 0.
    header.insert(header.end(), {8, 2, 0, 0, 0});
    std::vector<uint8_t> png(signature.begin(), signature.end());
    append_chunk(png, "IHDR", header);
    append_chunk(png, "IDAT", compressed);
    append_chunk(png, "IEND", {});
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // flush fails if the file did not open or the write failed, since the stream's failbit stays
    // set.
    if (!out.flush()) {
        error = std::string("cannot write ") + path;
        return false;
    }
    return true;
}

}  // namespace host
