// Reading a GRF picture file in one pass, front to back: the header, the outline stream with
// its check copies, and the fill seeds, making the integrity test on the way.
#pragma once

#include <cstdint>
#include <vector>

#include "machine/files.h"
#include "picture/grf_format.h"

// What the integrity test found. Every failed test adds one to `mismatch_count`; the bit
// sets say which ones failed, for tools that explain a failure.
struct GrfIntegrity {
    uint16_t mismatch_count = 0;
    uint8_t signature_failures = 0;  // bit 0..3: the test of signature_a, _b, _c, _d
    uint16_t label_failures = 0;     // bit i: label_text byte i outside the range
    uint8_t chain_failures = 0;      // bit k - 1: check_k does not follow from the one before
    uint8_t copy_failures = 0;       // bit k: the copy of check_k differs or is missing
    uint8_t copies_read = 0;         // bit k: the copy of check_k was looked at
};

// What the outline stream held, for tools and tests.
struct GrfStreamCounts {
    int32_t data_bytes = 0;  // data bytes taken, missing ones included
    int32_t items = 0;
    int32_t literals = 0;
    int32_t runs = 0;
    int32_t rows = 0;           // times the pen went to a new row
    int32_t missing_bytes = 0;  // data bytes past the end of the file, taken as 255
};

class GrfReader {
public:
    // `name` is the file's name as the integrity test sees it (its case does not matter).
    GrfReader(machine::FileReader& file, const char* name) : file_(file), name_(name) {}

    // Reads the 64 header bytes and makes the header tests. Bytes past the end of the file
    // read as 255; a header cut short fails the check chain.
    GrfHeader read_header();

    // Decodes the outline stream of `header`, calling plot(x, y) for every outline pixel at
    // x < right_edge and y < `bottom_limit`, in stream order, in picture space.
    template <class Plot>
    void read_outline(const GrfHeader& header, int16_t bottom_limit, Plot&& plot);

    // The next whole seed; false once fewer than 7 bytes are left.
    bool read_seed(FillSeed& seed);

    const GrfIntegrity& integrity() const { return integrity_; }
    const GrfStreamCounts& counts() const { return counts_; }
    // Bytes after the last whole seed.
    int32_t trailing_bytes() const { return trailing_bytes_; }

private:
    // The data byte at index counts_.data_bytes, with any check copies due before it.
    uint8_t data_byte();
    // The next byte of the file, or -1 at its end; the file is not asked again once it ended.
    int next_byte() {
        if (ended_) {
            return -1;
        }
        int value = file_.read_byte();
        ended_ = value < 0;
        return value;
    }
    void check_copy(int k, uint8_t expected);

    machine::FileReader& file_;
    const char* name_;
    uint8_t checks_[4] = {};
    GrfIntegrity integrity_;
    GrfStreamCounts counts_;
    int32_t trailing_bytes_ = 0;
    bool ended_ = false;
};

inline uint8_t GrfReader::data_byte() {
    int32_t index = counts_.data_bytes;
    if (index < grf_integrity::copy_index_bound) {
        if (index == checks_[0]) {
            check_copy(0, checks_[0]);
        }
        for (int k = 1; k < 4; ++k) {
            if (index == grf_integrity::copy_positions[k - 1]) {
                check_copy(k, checks_[k]);
            }
        }
    }
    ++counts_.data_bytes;
    int value = next_byte();
    if (value < 0) {
        ++counts_.missing_bytes;
        return 255;
    }
    return static_cast<uint8_t>(value);
}

template <class Plot>
void GrfReader::read_outline(const GrfHeader& header, int16_t bottom_limit, Plot&& plot) {
    // The pen works in 16-bit picture coordinates, wrapping as the format's words do.
    int16_t x = header.start_x;
    int16_t y = header.start_y;
    const int16_t right_edge = header.right_edge;

    auto group = [&](uint8_t bits) {
        if (y < bottom_limit) {
            for (int bit = 7; bit >= 0; --bit) {
                if ((bits >> bit & 1) == 0 && x < right_edge) {
                    plot(x, y);
                }
                x = static_cast<int16_t>(x + 1);
            }
        } else {
            x = static_cast<int16_t>(x + 8);
        }
    };

    while (counts_.data_bytes < header.stream_length) {
        uint8_t item = data_byte();
        ++counts_.items;
        if (item < 192) {
            ++counts_.literals;
            group(item);
        } else {
            ++counts_.runs;
            int count = item & 63;
            uint8_t value = data_byte();
            if (value == 255) {
                x = static_cast<int16_t>(x + count * 8);
            } else {
                for (int i = 0; i < count; ++i) {
                    group(value);
                }
            }
        }
        if (x > right_edge) {
            x = 0;
            y = static_cast<int16_t>(y + 1);
            ++counts_.rows;
        }
    }
}

// A whole picture file read as data, as tools and tests look at it: everything the game's
// reading finds except the drawing.
struct GrfContents {
    GrfHeader header{};
    GrfStreamCounts counts;
    GrfIntegrity integrity;
    std::vector<FillSeed> seeds;
    int32_t outline_pixels = 0;  // pixels the outline plots at the file's own bottom limit
    int32_t trailing_bytes = 0;  // bytes after the last whole seed
};

// Reads the open `file` to its end, `name` being the name the integrity test sees; plot(x, y)
// is called for every outline pixel, in picture space.
template <class Plot>
GrfContents read_grf_contents(machine::FileReader& file, const char* name, Plot&& plot) {
    GrfReader reader(file, name);
    GrfContents contents;
    contents.header = reader.read_header();
    reader.read_outline(contents.header, contents.header.bottom_limit, [&](int16_t x, int16_t y) {
        ++contents.outline_pixels;
        plot(x, y);
    });
    FillSeed seed;
    while (reader.read_seed(seed)) {
        contents.seeds.push_back(seed);
    }
    contents.counts = reader.counts();
    contents.integrity = reader.integrity();
    contents.trailing_bytes = reader.trailing_bytes();
    return contents;
}

inline GrfContents read_grf_contents(machine::FileReader& file, const char* name) {
    return read_grf_contents(file, name, [](int16_t, int16_t) {});
}
