// Decoding picture files: the outline stream's items and rows, its end, the seeds, and each
// test of the integrity check on its own.
#include "picture/grf_reader.h"

#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <utility>
#include <vector>

#include "picture_test_support.h"

namespace {

using Pixels = std::vector<std::pair<int, int>>;

// Holds what the reader returns together with every plotted point, in plot order, so one decode
// can be checked for both pixels and counts.
struct Decoded : GrfContents {
    Pixels pixels;
};

// Stores `bytes` as `stored_as` and reads the file back as `read_as`.
Decoded decode(const std::vector<uint8_t>& bytes, const char* stored_as = "T.GRF",
               const char* read_as = nullptr) {
    Pixels pixels;
    // When read_as is null the file is read back under the name it was stored as; the two differ
    // only where a test checks that the check chain binds a file to its name.
    GrfContents file = read_back_file(bytes, stored_as, read_as != nullptr ? read_as : stored_as,
                                      [&](int16_t x, int16_t y) { pixels.emplace_back(x, y); });
    return Decoded{file, pixels};
}

// Covers row y from `from` up to but not including `to`. For example, span(2, 11, 19) gives x =
// 11..18, eight points.
Pixels span(int y, int from, int to) {
    Pixels pixels;
    for (int x = from; x < to; ++x) {
        pixels.emplace_back(x, y);
    }
    return pixels;
}

// Joins two expected lists; `a` is taken by value, so the caller's list is not changed.
Pixels operator+(Pixels a, const Pixels& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Each case puts one stream under a header whose pen start, right_edge and bottom_limit are set,
// then checks the points, the row ends and that every data byte was counted. In a literal a
// cleared bit plots: 0x7E = 0111 1110 plots the first and last pixel of its group, at x 3 and 10
// when the pen starts at 3.
TEST(GrfOutline, ItemsRowsAndClipping) {
    struct Case {
        const char* what;
        int16_t start_x, start_y, right_edge, bottom_limit;
        std::vector<uint8_t> data;
        Pixels expected;
        int rows;
    };
    // A run of 63 groups with value 0x7F plots the first pixel of each group, at x = 0, 8, ...,
    // 496, and the literal after it plots at 504.
    Pixels every_eighth;
    for (int i = 0; i < 63; ++i) {
        every_eighth.emplace_back(8 * i, 0);
    }
    // A byte from 0xC0 up is a run header whose low six bits are the count (0xC3 gives 3), and the
    // byte after it is the value repeated; 0xFF has no cleared bit, so a run of it plots nothing
    // and moves x eight per count.
    const Case cases[] = {
        {"literals, leftmost pixel in the top bit",
         3,
         2,
         640,
         338,
         {0x7E, 0x00, 0xBF},
         Pixels{{3, 2}, {10, 2}} + span(2, 11, 19) + Pixels{{20, 2}},
         0},
        {"a run of count 0 draws nothing and leaves x",
         0,
         0,
         640,
         338,
         {0xC0, 0x00, 0x7F},
         Pixels{{0, 0}},
         0},
        {"a run of count 63",
         0,
         0,
         1000,
         338,
         {0xFF, 0x7F, 0x7F},
         every_eighth + Pixels{{504, 0}},
         0},
        {"a value of 192 or more stands only in a run",
         0,
         0,
         640,
         338,
         {0xC2, 0xFE},
         Pixels{{7, 0}, {15, 0}},
         0},
        {"a run of 255 moves x on at once", 0, 0, 640, 338, {0xC5, 0xFF, 0x7F}, Pixels{{40, 0}}, 0},
        {"a run of 255 past the edge ends the row once",
         4,
         0,
         20,
         338,
         {0xC9, 0xFF, 0x7F},
         Pixels{{0, 1}},
         1},
        {"an item ending on right_edge keeps the row; the next is not plotted",
         0,
         0,
         16,
         338,
         {0x00, 0x00, 0x00, 0x7F},
         span(0, 0, 16) + Pixels{{0, 1}},
         1},
        {"a run past right_edge is cut there, and the next row starts at 0",
         5,
         0,
         12,
         338,
         {0xC3, 0x00, 0x7F},
         span(0, 5, 12) + Pixels{{0, 1}},
         1},
        {"the pen is 16 bits: past 32767 it wraps to -32768 without ending the row",
         32760,
         0,
         32767,
         338,
         {0x00, 0x7F},
         span(0, 32760, 32767) + Pixels{{-32768, 0}},
         0},
        {"a run of 255 wraps the pen the same way",
         32760,
         0,
         32767,
         338,
         {0xC1, 0xFF, 0x7F},
         Pixels{{-32768, 0}},
         0},
        {"rows at or below bottom_limit are not plotted; no lower bound",
         0,
         -1,
         7,
         1,
         {0x7F, 0x7F, 0x7F, 0x7F, 0x7F},
         Pixels{{0, -1}, {0, 0}},
         5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // passing_header yields a header that passes the integrity check for the name, so only the
        // pen fields set here shape the output.
        GrfHeader header = passing_header("T.GRF");
        header.start_x = c.start_x;
        header.start_y = c.start_y;
        header.right_edge = c.right_edge;
        header.bottom_limit = c.bottom_limit;
        Decoded decoded = decode(grf_bytes(header, c.data));
        EXPECT_EQ(decoded.pixels, c.expected);
        // rows counts each time the pen passes right_edge; with right_edge 7 every literal ends a
        // row, so all five count although only the rows at y -1 and 0 are plotted.
        EXPECT_EQ(decoded.counts.rows, c.rows);
        EXPECT_EQ(decoded.counts.data_bytes, static_cast<int32_t>(c.data.size()));
        EXPECT_EQ(decoded.integrity.mismatch_count, 0);
    }
}

TEST(GrfOutline, EmptyStreamLeavesTheSeedsAtOffset64) {
    const FillSeed seed{101, 51, 9, 7, 3};
    // A stream length of zero or below reads as no stream at all, so the bytes right after the
    // header are parsed as seed records in the field order checked below.
    for (int16_t length : {0, -1, -32768}) {
        SCOPED_TRACE(length);
        GrfHeader header = passing_header("T.GRF");
        header.stream_length = length;
        // Bytes that would draw if they were taken as stream: they must be the seed instead.
        Decoded decoded = decode(grf_bytes(header, {}, seed_bytes({seed}), false));
        EXPECT_TRUE(decoded.pixels.empty());
        EXPECT_EQ(decoded.counts.data_bytes, 0);
        ASSERT_EQ(decoded.seeds.size(), 1u);
        EXPECT_EQ(decoded.seeds[0].x, 101);
        EXPECT_EQ(decoded.seeds[0].y, 51);
        EXPECT_EQ(decoded.seeds[0].colour, 9);
        EXPECT_EQ(decoded.seeds[0].four_colour_index, 7);
        EXPECT_EQ(decoded.seeds[0].pattern_index, 3);
    }
}

TEST(GrfOutline, RunHeaderAsLastCountedByteStillTakesItsValue) {
    GrfHeader header = passing_header("T.GRF");
    // Only the 0xC1 header is counted, yet its value byte 0x00 is still taken and plots eight
    // pixels, and the seed is read after that value byte, not at the counted end.
    header.stream_length = 1;
    const FillSeed seed{-5, 300, 1, 2, 3};
    Decoded decoded = decode(grf_bytes(header, {0xC1, 0x00}, seed_bytes({seed}), false));
    EXPECT_EQ(decoded.pixels, span(0, 0, 8));
    EXPECT_EQ(decoded.counts.data_bytes, 2);
    ASSERT_EQ(decoded.seeds.size(), 1u);
    EXPECT_EQ(decoded.seeds[0].x, -5);
    EXPECT_EQ(decoded.seeds[0].y, 300);
}

TEST(GrfOutline, FileEndingInTheStream) {
    // Ten data bytes promised, one present: the rest read as 255 (runs of 63 background
    // groups), the copy of check_0 due before byte 3 is missing, and there are no seeds.
    GrfHeader header = passing_header("T.GRF", 3);
    header.stream_length = 10;
    Decoded decoded = decode(grf_bytes(header, {0x00}, {}, false));
    EXPECT_EQ(decoded.pixels, span(0, 0, 8));
    // Ten bytes are read past the end of the file: the nine counted bytes after the one present,
    // plus the value byte of the run header that ends the count.
    EXPECT_EQ(decoded.counts.missing_bytes, 10);
    EXPECT_EQ(decoded.counts.data_bytes, 11);  // the last run header still takes its value
    EXPECT_EQ(decoded.integrity.copy_failures, 1);
    EXPECT_EQ(decoded.integrity.mismatch_count, 1);
    EXPECT_TRUE(decoded.seeds.empty());
    EXPECT_EQ(decoded.trailing_bytes, 0);
}

TEST(GrfOutline, FileEndingInTheHeaderFailsTheChain) {
    GrfHeader header = passing_header("T.GRF");
    std::vector<uint8_t> bytes = grf_bytes(header, {});
    // Cuts at 0, 40, 57 and 60 bytes each leave a byte of the chain unread; at 61 bytes the chain
    // passes, so all it reads lies within the first 61.
    for (size_t cut : {size_t{0}, size_t{40}, size_t{57}, size_t{60}}) {
        SCOPED_TRACE(cut);
        Decoded decoded = decode(std::vector<uint8_t>(bytes.begin(), bytes.begin() + cut));
        EXPECT_NE(decoded.integrity.chain_failures, 0);
        EXPECT_GE(decoded.integrity.mismatch_count, 1);
        EXPECT_TRUE(decoded.seeds.empty());
    }
    EXPECT_EQ(
        decode(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 61)).integrity.chain_failures,
        0);
}

TEST(GrfSeeds, ReadInFileOrderAndATrailingPieceIsIgnored) {
    const std::vector<FillSeed> seeds = {{10, 20, 1, 2, 3}, {-30, 32767, 15, 15, 5}};
    for (int extra = 0; extra < 7; ++extra) {
        SCOPED_TRACE(extra);
        std::vector<uint8_t> tail = seed_bytes(seeds);
        // At most six filler bytes are fewer than one seed record, so they are counted in
        // trailing_bytes and not read as a third seed.
        tail.insert(tail.end(), static_cast<size_t>(extra), 0x41);
        Decoded decoded = decode(grf_bytes(passing_header("T.GRF"), {0x7F}, tail));
        ASSERT_EQ(decoded.seeds.size(), 2u);
        EXPECT_EQ(decoded.seeds[1].x, -30);
        EXPECT_EQ(decoded.seeds[1].y, 32767);
        EXPECT_EQ(decoded.seeds[1].colour, 15);
        EXPECT_EQ(decoded.trailing_bytes, extra);
    }
}

// A stream long enough to reach every copy: 150 literals of 4 outline pixels each, all on
// one row of a header from wide_header().
std::vector<uint8_t> long_stream() {
    // 0xAA is 1010 1010, whose cleared bits plot the 2nd, 4th, 6th and 8th pixel of its group; 150
    // groups span 1200 pixels.
    return std::vector<uint8_t>(150, 0xAA);
}

GrfHeader wide_header(const char* name, uint8_t check_0) {
    GrfHeader header = passing_header(name, check_0);
    // 150 groups of eight end exactly on x 1200, and an item ending on right_edge keeps its row,
    // so nothing is clipped and no row ends.
    header.right_edge = 1200;
    return header;
}

TEST(GrfIntegrity, APassingFileReadsEveryCopy) {
    Decoded decoded = decode(grf_bytes(wide_header("VORLAN.GRF", 3), long_stream()), "VORLAN.GRF");
    EXPECT_EQ(decoded.integrity.mismatch_count, 0);
    // copies_read is a bit mask, with bit n set when the copy of check_n was read; 150 data bytes
    // reach all four.
    EXPECT_EQ(decoded.integrity.copies_read, 0b1111);
    EXPECT_EQ(decoded.pixels.size(), 150u * 4);
}

// Each case changes one thing in a passing header and expects only that test's bit to be set.
// Signatures a to d give bits 1, 2, 4 and 8; a label byte gives the bit of its index; check_1 to
// check_3 give chain bits 1, 2 and 4; a broken copy gives the bit of its index. In every case
// mismatch_count is one.
TEST(GrfIntegrity, EachTestFailsOnItsOwn) {
    struct Case {
        const char* what;
        void (*change)(GrfHeader&);
        uint8_t signature, chain;
        uint16_t label;
        int copy_to_break;  // -1: none
    };
    const Case cases[] = {
        {"signature_a not above",
         [](GrfHeader& h) { h.signature_a = grf_integrity::first_threshold; }, 1, 0, 0, -1},
        {"signature_b not below",
         [](GrfHeader& h) { h.signature_b = grf_integrity::first_threshold; }, 2, 0, 0, -1},
        {"signature_c not above",
         [](GrfHeader& h) { h.signature_c = grf_integrity::second_threshold; }, 4, 0, 0, -1},
        {"signature_d not below",
         [](GrfHeader& h) { h.signature_d = grf_integrity::second_threshold; }, 8, 0, 0, -1},
        {"a label byte above the range", [](GrfHeader& h) { h.label_text[5] = 'a'; }, 0, 0, 1 << 5,
         -1},
        {"a label byte below the range", [](GrfHeader& h) { h.label_text[13] = 31; }, 0, 0, 1 << 13,
         -1},
        {"check_1 off the chain", [](GrfHeader& h) { h.check_1 ^= 1; }, 0, 1, 0, -1},
        {"check_2 off the chain", [](GrfHeader& h) { h.check_2 ^= 1; }, 0, 2, 0, -1},
        {"check_3 off the chain", [](GrfHeader& h) { h.check_3 ^= 1; }, 0, 4, 0, -1},
        {"copy of check_0", [](GrfHeader&) {}, 0, 0, 0, 0},
        {"copy of check_1", [](GrfHeader&) {}, 0, 0, 0, 1},
        {"copy of check_2", [](GrfHeader&) {}, 0, 0, 0, 2},
        {"copy of check_3", [](GrfHeader&) {}, 0, 0, 0, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GrfHeader header = wide_header("VORLAN.GRF", 3);
        c.change(header);
        // The copies follow the header, so that a changed check byte fails only its link.
        int copies[4] = {header.check_0, header.check_1, header.check_2, header.check_3};
        if (c.copy_to_break >= 0) {
            // Flipping bit 0x40 makes that copy disagree with its check byte while the header
            // itself still passes.
            copies[c.copy_to_break] ^= 0x40;
        }
        // Later links are made to follow a changed check byte, so only its own link fails.
        if (c.chain == 1) {
            // combine(previous check byte, a character of the name) gives the next link: check_2
            // ties check_1 to 'V' and check_3 ties check_2 to 'O'. Recomputing them after the
            // change keeps the later links consistent.
            header.check_2 = grf_integrity::combine(header.check_1, 'V');
            header.check_3 = grf_integrity::combine(header.check_2, 'O');
        } else if (c.chain == 2) {
            header.check_3 = grf_integrity::combine(header.check_2, 'O');
        }
        // When no copy is broken, the copies are refreshed from the changed and relinked header,
        // so they agree with it and only the intended test fails.
        if (c.copy_to_break < 0) {
            copies[1] = header.check_1;
            copies[2] = header.check_2;
            copies[3] = header.check_3;
        }
        Decoded decoded = decode(grf_bytes(header, long_stream(), {}, true, copies), "VORLAN.GRF");
        GrfIntegrity found = decoded.integrity;
        EXPECT_EQ(found.signature_failures, c.signature);
        EXPECT_EQ(found.chain_failures, c.chain);
        EXPECT_EQ(found.label_failures, c.label);
        EXPECT_EQ(found.copy_failures, c.copy_to_break < 0 ? 0 : 1 << c.copy_to_break);
        EXPECT_EQ(found.mismatch_count, 1);
        // The stream still decodes whole around the copies.
        EXPECT_EQ(decoded.pixels.size(), 150u * 4);
    }
}

TEST(GrfIntegrity, EveryLabelByteOutOfRangeCountsOnce) {
    GrfHeader header = passing_header("T.GRF");
    for (uint8_t& code : header.label_text) {
        // 0x7F is out of range for every label byte, so all 14 bits of label_failures are set and
        // each failing byte adds one to mismatch_count.
        code = 0x7F;
    }
    Decoded decoded = decode(grf_bytes(header, {}));
    EXPECT_EQ(decoded.integrity.label_failures, 0x3FFF);
    EXPECT_EQ(decoded.integrity.mismatch_count, 14);
}

// The bytes written for VORLAN.GRF are read back under other names. A change of length fails only
// check_1, of the first character only check_2 and of the second only check_3, so each link is
// checked against the stored byte before it, not against a recomputed chain.
TEST(GrfIntegrity, TheChainBindsAFileToItsName) {
    struct Case {
        const char* read_as;
        uint8_t chain_failures;
    };
    const Case cases[] = {
        {"VORLAN.GRF", 0},  {"vorlan.grf", 0},  // the chain sees the name in upper case
        {"VORLANS.GRF", 1},                     // another length
        {"VORLA.GRF", 1},   {"WORLAN.GRF", 2},  // another first character
        {"VARLAN.GRF", 4},                      // another second character
    };
    std::vector<uint8_t> bytes = grf_bytes(wide_header("VORLAN.GRF", 3), long_stream());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.read_as);
        Decoded decoded = decode(bytes, c.read_as);
        EXPECT_EQ(decoded.integrity.chain_failures, c.chain_failures);
        EXPECT_EQ(decoded.integrity.mismatch_count, c.chain_failures == 0 ? 0 : 1);
    }
}

// The last check in each case makes the file's size equal to header plus data plus one byte per
// copy read, so every copy that is written is also read.
TEST(GrfIntegrity, WhereTheCopiesStand) {
    struct Case {
        const char* what;
        uint8_t check_0;
        std::vector<uint8_t> data;
        uint8_t copies_read;
    };
    std::vector<uint8_t> on_run_value = long_stream();
    on_run_value[2] = 0xC1;  // a run header: its value byte is data byte 3
    // Ten data bytes reach the copy of check_0, due at 5, but none of the later copies.
    std::vector<uint8_t> short_stream(10, 0xAA);
    const Case cases[] = {
        {"check_0 = 3: between data bytes 2 and 3", 3, long_stream(), 0b1111},
        {"check_0 on a fixed index comes first", 23, long_stream(), 0b1111},
        {"check_0 at the index bound has no copy",
         static_cast<uint8_t>(grf_integrity::copy_index_bound), long_stream(), 0b1110},
        {"a copy due at a run's value stands after its header", 3, on_run_value, 0b1111},
        {"a short stream has no copies past its end", 5, short_stream, 0b0001},
        {"an empty stream has none", 0, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> bytes = grf_bytes(passing_header("T.GRF", c.check_0), c.data);
        Decoded decoded = decode(bytes);
        EXPECT_EQ(decoded.integrity.mismatch_count, 0);
        EXPECT_EQ(decoded.integrity.copies_read, c.copies_read);
        EXPECT_EQ(decoded.counts.data_bytes, static_cast<int32_t>(c.data.size()));
        // Every byte of the file is accounted for: header, data, copies and nothing else.
        EXPECT_EQ(bytes.size(), grf_header_size + c.data.size() +
                                    static_cast<size_t>(std::popcount(c.copies_read)));
    }
}

// A copy due at the index just past the stream is read only when a run header is the last
// counted byte, since its value byte lies there; otherwise the seeds follow the data at once.
TEST(GrfIntegrity, ACopyDueAtTheStreamLengthStandsOnlyBeforeARunsValue) {
    // check_0 of 10 makes the copy of check_0 due at index 10, the same as stream_length.
    struct Case {
        const char* what;
        std::vector<uint8_t> data;  // the last byte is past the stream when a run header ends it
        Pixels expected;
        uint8_t copies_read;
    };
    // Nine literals with their second pixel drawn, then the last group with its first.
    std::vector<uint8_t> ending_in_literal(10, 0xBF);
    // 0xBF = 1011 1111 plots the second pixel of its group and 0x7F the first, giving x = 1, 9,
    // ..., 65 and then 72.
    ending_in_literal[9] = 0x7F;
    std::vector<uint8_t> ending_in_header(10, 0xBF);
    // With 0xC1 as the tenth counted byte, the appended 0x7F becomes its one-count value and plots
    // x 72 just as the literal did, so the two cases differ only in the copy.
    ending_in_header[9] = 0xC1;
    ending_in_header.push_back(0x7F);
    Pixels expected;
    for (int i = 0; i < 9; ++i) {
        expected.emplace_back(8 * i + 1, 0);
    }
    expected.emplace_back(72, 0);
    const Case cases[] = {
        {"a literal ends the stream: no copy", ending_in_literal, expected, 0b0000},
        {"a run header ends it: the copy precedes its value", ending_in_header, expected, 0b0001},
    };
    // The seed must read back whole in both cases, so the reader lands on the seed whether or not
    // a copy stood before the run's value.
    const FillSeed seed{123, -45, 6, 7, 2};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GrfHeader header = passing_header("T.GRF", 10);
        header.stream_length = 10;
        Decoded decoded = decode(grf_bytes(header, c.data, seed_bytes({seed}), false));
        EXPECT_EQ(decoded.pixels, c.expected);
        EXPECT_EQ(decoded.integrity.copies_read, c.copies_read);
        EXPECT_EQ(decoded.integrity.mismatch_count, 0);
        ASSERT_EQ(decoded.seeds.size(), 1u);
        EXPECT_EQ(decoded.seeds[0].x, 123);
        EXPECT_EQ(decoded.seeds[0].y, -45);
        EXPECT_EQ(decoded.trailing_bytes, 0);
    }
}

}  // namespace
