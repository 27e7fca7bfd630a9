// The GRF picture file: header and seed layouts, the integrity constants that the reader and
// every writer of picture files share, and the colour tables of the three colour schemes.
#pragma once

#include <cstdint>

constexpr int grf_header_size = 64;
constexpr int grf_seed_size = 7;

// The 64-byte header, decoded. Words are little-endian and signed in the file.
struct GrfHeader {
    int16_t stream_length;  // data bytes of the outline stream, check copies not counted
    int16_t start_x;
    int16_t start_y;
    int16_t signature_a;
    int16_t signature_b;
    uint8_t background_colour;
    int16_t signature_c;
    int16_t signature_d;
    int16_t right_edge;
    int16_t bottom_limit;
    uint8_t palette[16];
    uint8_t four_colour_mode;
    uint8_t four_colour_background;
    uint8_t label_text[14];
    uint8_t check_0;
    uint8_t check_1;
    uint8_t check_2;
    uint8_t check_3;
};

// Where each field lies in the header; the bytes between them are reserved.
namespace grf_offset {
constexpr int stream_length = 0;
constexpr int start_x = 4;
constexpr int start_y = 6;
constexpr int signature_a = 8;
constexpr int signature_b = 10;
constexpr int background_colour = 13;
constexpr int signature_c = 14;
constexpr int signature_d = 16;
constexpr int right_edge = 18;
constexpr int bottom_limit = 20;
constexpr int palette = 22;
constexpr int four_colour_mode = 38;
constexpr int four_colour_background = 39;
constexpr int label_text = 40;
constexpr int check[4] = {54, 56, 58, 60};
}  // namespace grf_offset

// One flood-fill seed: a point in picture space and its colouring for each colour scheme.
struct FillSeed {
    int16_t x;
    int16_t y;
    uint8_t colour;             // scheme 0: a palette entry
    uint8_t four_colour_index;  // scheme 2: index into four_colour_ink / four_colour_pattern
    uint8_t pattern_index;      // scheme 1: index into fill_patterns
};

GrfHeader decode_grf_header(const uint8_t bytes[grf_header_size]);
// Reserved bytes are written as 0.
void encode_grf_header(const GrfHeader& header, uint8_t bytes[grf_header_size]);
FillSeed decode_fill_seed(const uint8_t bytes[grf_seed_size]);
void encode_fill_seed(const FillSeed& seed, uint8_t bytes[grf_seed_size]);

// The integrity test ties a file to its own name and to this program. Change nothing here
// without making every bundled picture again: old files would all fail.
namespace grf_integrity {

// signature_a above and signature_b below the first; signature_c and signature_d likewise
// around the second.
constexpr int16_t first_threshold = 11711;
constexpr int16_t second_threshold = -4093;

// Every label byte lies in this range: blank, digits, punctuation and capital letters.
constexpr uint8_t label_lowest = ' ';
constexpr uint8_t label_highest = 'Z';

// Data-byte indexes before which the copies of check_1, check_2 and check_3 stand, and the
// bound below which copies are looked for at all (a check_0 at or above it has no copy).
constexpr int32_t copy_positions[3] = {23, 71, 146};
constexpr int32_t copy_index_bound = 200;

// Links each check byte of the chain to the one before it and to one character of the name.
constexpr uint8_t combine(uint8_t previous, uint8_t character) {
    return static_cast<uint8_t>(static_cast<uint8_t>(previous * 37 + 11) ^ character);
}

// The character of the name that the chain sees: the name is held in upper case.
uint8_t name_character(const char* name, int index);

// check_1 to check_3 as they must be for `check_0` and a file called `name`.
void expected_chain(uint8_t check_0, const char* name, uint8_t chain[3]);

}  // namespace grf_integrity

// Scheme 1 and 2 fill patterns: one byte a row, most significant bit leftmost.
extern const uint8_t fill_patterns[6][8];
// The adapter's palette at power-on; also used on the 64 K EGA whatever the file says.
extern const uint8_t default_palette[16];
// Scheme 2: the ink and the pattern that stand for each of the 16 colour numbers.
extern const uint8_t four_colour_ink[16];
extern const uint8_t four_colour_pattern[16];
