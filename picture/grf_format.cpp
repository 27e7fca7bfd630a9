// The GRF header and seed layouts, the integrity chain and the constant colour tables.
#include "picture/grf_format.h"

#include <cctype>
#include <cstring>

namespace {

// Reads a little-endian word and keeps its sign. For example, bytes 0x34, 0x12 give 4660, and
// bytes 0xFF, 0xFF give -1.
int16_t word_at(const uint8_t* bytes, int offset) {
    return static_cast<int16_t>(bytes[offset] | bytes[offset + 1] << 8);
}

// Going through uint16_t splits a negative value into its two's-complement bytes, so -1 is written
// as 0xFF, 0xFF and word_at reads it back as -1.
void put_word(uint8_t* bytes, int offset, int16_t value) {
    auto bits = static_cast<uint16_t>(value);
    bytes[offset] = static_cast<uint8_t>(bits & 0xFF);
    bytes[offset + 1] = static_cast<uint8_t>(bits >> 8);
}

}  // namespace

// Each field comes from its fixed offset in grf_offset. The reserved bytes between fields are
// ignored, and the four check bytes are taken as single bytes, not words.
GrfHeader decode_grf_header(const uint8_t bytes[grf_header_size]) {
    GrfHeader header{};
    header.stream_length = word_at(bytes, grf_offset::stream_length);
    header.start_x = word_at(bytes, grf_offset::start_x);
    header.start_y = word_at(bytes, grf_offset::start_y);
    header.signature_a = word_at(bytes, grf_offset::signature_a);
    header.signature_b = word_at(bytes, grf_offset::signature_b);
    header.background_colour = bytes[grf_offset::background_colour];
    header.signature_c = word_at(bytes, grf_offset::signature_c);
    header.signature_d = word_at(bytes, grf_offset::signature_d);
    header.right_edge = word_at(bytes, grf_offset::right_edge);
    header.bottom_limit = word_at(bytes, grf_offset::bottom_limit);
    std::memcpy(header.palette, bytes + grf_offset::palette, sizeof header.palette);
    header.four_colour_mode = bytes[grf_offset::four_colour_mode];
    header.four_colour_background = bytes[grf_offset::four_colour_background];
    std::memcpy(header.label_text, bytes + grf_offset::label_text, sizeof header.label_text);
    header.check_0 = bytes[grf_offset::check[0]];
    header.check_1 = bytes[grf_offset::check[1]];
    header.check_2 = bytes[grf_offset::check[2]];
    header.check_3 = bytes[grf_offset::check[3]];
    return header;
}

void encode_grf_header(const GrfHeader& header, uint8_t bytes[grf_header_size]) {
    // Zeroing first is what leaves the reserved bytes at 0. Every field is then written at the
    // offset decode_grf_header reads it from, so decoding the result gives back `header`.
    std::memset(bytes, 0, grf_header_size);
    put_word(bytes, grf_offset::stream_length, header.stream_length);
    put_word(bytes, grf_offset::start_x, header.start_x);
    put_word(bytes, grf_offset::start_y, header.start_y);
    put_word(bytes, grf_offset::signature_a, header.signature_a);
    put_word(bytes, grf_offset::signature_b, header.signature_b);
    bytes[grf_offset::background_colour] = header.background_colour;
    put_word(bytes, grf_offset::signature_c, header.signature_c);
    put_word(bytes, grf_offset::signature_d, header.signature_d);
    put_word(bytes, grf_offset::right_edge, header.right_edge);
    put_word(bytes, grf_offset::bottom_limit, header.bottom_limit);
    std::memcpy(bytes + grf_offset::palette, header.palette, sizeof header.palette);
    bytes[grf_offset::four_colour_mode] = header.four_colour_mode;
    bytes[grf_offset::four_colour_background] = header.four_colour_background;
    std::memcpy(bytes + grf_offset::label_text, header.label_text, sizeof header.label_text);
    bytes[grf_offset::check[0]] = header.check_0;
    bytes[grf_offset::check[1]] = header.check_1;
    bytes[grf_offset::check[2]] = header.check_2;
    bytes[grf_offset::check[3]] = header.check_3;
}

// Layout: x in bytes 0–1, y in bytes 2–3, then colour, four_colour_index and pattern_index in that
// order. The last two appear in the file in the opposite order to their scheme numbers.
FillSeed decode_fill_seed(const uint8_t bytes[grf_seed_size]) {
    return FillSeed{word_at(bytes, 0), word_at(bytes, 2), bytes[4], bytes[5], bytes[6]};
}

void encode_fill_seed(const FillSeed& seed, uint8_t bytes[grf_seed_size]) {
    put_word(bytes, 0, seed.x);
    put_word(bytes, 2, seed.y);
    bytes[4] = seed.colour;
    bytes[5] = seed.four_colour_index;
    bytes[6] = seed.pattern_index;
}

namespace grf_integrity {

// Returns 0 as soon as a terminator lies before `index`, so a short name is never read past its
// end. For the name "" at index 1, the scan stops at byte 0.
uint8_t name_character(const char* name, int index) {
    // A name shorter than the index ends in its terminator, which the chain takes as code 0.
    for (int i = 0; i < index; ++i) {
        if (name[i] == '\0') {
            return 0;
        }
    }
    // Upper-casing gives "pic" and "PIC" the same chain.
    return static_cast<uint8_t>(std::toupper(static_cast<unsigned char>(name[index])));
}

// Each link feeds the next, so a different check_0, name length or first two letters changes every
// later byte. For example, combine(0, 3) is (0*37+11) ^ 3 = 8. The length is cut to 8 bits.
void expected_chain(uint8_t check_0, const char* name, uint8_t chain[3]) {
    chain[0] = combine(check_0, static_cast<uint8_t>(std::strlen(name)));
    chain[1] = combine(chain[0], name_character(name, 0));
    chain[2] = combine(chain[1], name_character(name, 1));
}

}  // namespace grf_integrity

// Six patterns of eight row bytes, indexed by FillSeed::pattern_index.
const uint8_t fill_patterns[6][8] = {
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},
    {0x00, 0x44, 0x00, 0x11, 0x00, 0x44, 0x00, 0x11},
    {0x33, 0x33, 0xCC, 0xCC, 0x33, 0x33, 0xCC, 0xCC},
    {0xF0, 0xF0, 0xF0, 0xF0, 0x0F, 0x0F, 0x0F, 0x0F},
    {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55},
    {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
};

const uint8_t default_palette[16] = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};

// Both tables are indexed by the colour number 0..15 and read as a pair for scheme 2.
const uint8_t four_colour_ink[16] = {0, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3};
const uint8_t four_colour_pattern[16] = {0, 1, 2, 3, 4, 5, 1, 2, 3, 4, 5, 1, 2, 3, 4, 5};
