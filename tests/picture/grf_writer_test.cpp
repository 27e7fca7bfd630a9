// Writing picture files: what the writer codes reads back as the same drawing and seeds,
// passes the integrity test under its own name only, and uses runs where they are shorter.
#include "picture/grf_writer.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "picture/grf_reader.h"
#include "picture_test_support.h"

namespace {

struct ReadBack : GrfContents {
    OutlineBitmap outline;
};

ReadBack read_back(const std::vector<uint8_t>& bytes, const char* stored_as, const char* read_as,
                   int width, int height) {
    OutlineBitmap outline(width, height);
    GrfContents file = read_back_file(bytes, stored_as, read_as, [&](int16_t x, int16_t y) {
        ASSERT_TRUE(x >= 0 && x < width && y >= 0 && y < height) << x << "," << y;
        ASSERT_EQ(outline.at(x, y), 0) << "plotted twice: " << x << "," << y;
        outline.at(x, y) = 1;
    });
    return ReadBack{file, outline};
}

std::vector<uint8_t> encode(const GrfPicture& picture, const char* name) {
    std::vector<uint8_t> bytes;
    std::string error;
    EXPECT_TRUE(encode_grf(picture, name, bytes, error)) << error;
    return bytes;
}

// Drawings of several kinds: lines and boxes, noise, blank rows at top and bottom, widths on
// and off a multiple of 8.
OutlineBitmap drawing(int kind, int width, int height, std::mt19937& random) {
    OutlineBitmap outline(width, height);
    switch (kind) {
        case 0:  // nothing at all
            break;
        case 1:  // boxes and lines, blank rows above and below
            for (int x = 3; x < width - 3; ++x) {
                outline.at(x, height / 3) = 1;
                outline.at(x, height / 2) = 1;
            }
            for (int y = height / 3; y <= height / 2; ++y) {
                outline.at(3, y) = 1;
                outline.at(width - 4, y) = 1;
            }
            break;
        case 2:  // noise of every density
            for (int y = 0; y < height; ++y) {
                int density = y % 9;
                for (int x = 0; x < width; ++x) {
                    outline.at(x, y) =
                        static_cast<uint8_t>(random() % 8 < static_cast<unsigned>(density));
                }
            }
            break;
        case 3:  // every pixel
            std::fill(outline.pixels.begin(), outline.pixels.end(), 1);
            break;
    }
    return outline;
}

TEST(GrfWriter, ReadsBackAsTheSameDrawingAndSeeds) {
    std::mt19937 random(7);
    for (int width : {640, 641, 203, 8, 1}) {
        for (int kind = 0; kind < 4; ++kind) {
            SCOPED_TRACE(testing::Message() << "width " << width << " kind " << kind);
            GrfPicture picture;
            picture.outline = drawing(kind, width, 60, random);
            for (int i = 0; i < 16; ++i) {
                picture.palette[i] = static_cast<uint8_t>(63 - i);
            }
            picture.label = "Harbour at dusk!";
            picture.seeds = {{5, 7, 1, 2, 3}, {-1, 400, 15, 15, 5}};
            std::vector<uint8_t> bytes = encode(picture, "HARBOUR.GRF");
            ReadBack back = read_back(bytes, "HARBOUR.GRF", "HARBOUR.GRF", width, 60);
            EXPECT_EQ(back.integrity.mismatch_count, 0);
            EXPECT_TRUE(back.outline.pixels == picture.outline.pixels);
            ASSERT_EQ(back.seeds.size(), 2u);
            EXPECT_EQ(back.seeds[1].x, -1);
            EXPECT_EQ(back.seeds[1].y, 400);
            EXPECT_EQ(back.seeds[1].colour, 15);
            EXPECT_EQ(back.trailing_bytes, 0);
            EXPECT_EQ(back.header.palette[0], 63);
            EXPECT_EQ(std::string(reinterpret_cast<const char*>(back.header.label_text), 14),
                      "HARBOUR AT DUS");
            EXPECT_EQ(back.counts.missing_bytes, 0);
        }
    }
}

TEST(GrfWriter, UsesRunsWhereTheyAreShorter) {
    struct Case {
        const char* what;
        std::vector<int> outline_x;  // outline pixels of the one row
        int width;
        std::vector<uint8_t> data;
    };
    const Case cases[] = {
        // 37 blank groups, the group with x = 300 (0xF7 can only stand in a run), then the
        // 42 blank groups left and the group past the edge that ends the row.
        {"one pixel", {300}, 640, {0xC0 + 37, 0xFF, 0xC1, 0xF7, 0xC0 + 43, 0xFF}},
        // Two literals are as short as a run of two, so they stay literals; the blank last
        // group (its one pixel and the padding) stands in a run.
        {"two equal literals", {0, 8}, 17, {0x7F, 0x7F, 0xC1, 0xFF}},
        // Three groups and the one past the edge: one run.
        {"three equal literals", {0, 8, 16}, 24, {0xC4, 0x7F}},
        // 641 pixels: 81 groups, the last one only partly inside, so no extra group.
        {"a width off the groups", {640}, 641, {0xC0 + 63, 0xFF, 0xC0 + 17, 0xFF, 0x7F}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GrfPicture picture;
        picture.outline = OutlineBitmap(c.width, 1);
        for (int x : c.outline_x) {
            picture.outline.at(x, 0) = 1;
        }
        std::vector<uint8_t> bytes = encode(picture, "X.GRF");
        GrfHeader header = decode_grf_header(bytes.data());
        ASSERT_EQ(header.stream_length, static_cast<int16_t>(c.data.size()));
        // The data bytes with the check copies where they belong.
        EXPECT_EQ(bytes, grf_bytes(header, c.data));
    }
}

TEST(GrfWriter, BlankRowsAtTopAndBottomAreNotStored) {
    GrfPicture picture;
    picture.outline = OutlineBitmap(64, 338);
    picture.outline.at(10, 200) = 1;
    std::vector<uint8_t> bytes = encode(picture, "X.GRF");
    GrfHeader header = decode_grf_header(bytes.data());
    EXPECT_EQ(header.start_y, 200);
    EXPECT_EQ(header.bottom_limit, 338);
    EXPECT_EQ(header.right_edge, 64);
    // Groups FF DF FF FF FF FF FF FF and one past the edge: three runs.
    EXPECT_EQ(header.stream_length, 6);
}

TEST(GrfWriter, AFileIsBoundToTheNameItIsWrittenFor) {
    std::mt19937 random(11);
    GrfPicture picture;
    picture.outline = drawing(2, 640, 40, random);
    std::vector<uint8_t> bytes = encode(picture, "CITY.GRF");
    ASSERT_GT(decode_grf_header(bytes.data()).stream_length, grf_integrity::copy_positions[2]);
    struct Case {
        const char* read_as;
        bool passes;
    };
    for (const Case& c :
         {Case{"CITY.GRF", true}, Case{"city.grf", true}, Case{"CITY2.GRF", false},
          Case{"CIT.GRF", false}, Case{"KITY.GRF", false}, Case{"CATY.GRF", false}}) {
        SCOPED_TRACE(c.read_as);
        ReadBack back = read_back(bytes, c.read_as, c.read_as, 640, 40);
        EXPECT_EQ(back.integrity.mismatch_count == 0, c.passes);
        EXPECT_EQ(back.integrity.copies_read, 0b1111);
    }
}

TEST(GrfWriter, RefusesWhatAFileCannotHold) {
    std::mt19937 random(3);
    GrfPicture noisy;
    noisy.outline = OutlineBitmap(640, 338);
    for (uint8_t& pixel : noisy.outline.pixels) {
        pixel = static_cast<uint8_t>(random() % 2);
    }
    GrfPicture empty;
    struct Case {
        const char* what;
        const GrfPicture& picture;
        const char* name;
    };
    for (const Case& c : {Case{"a stream over 32767 bytes", noisy, "N.GRF"},
                          Case{"no size", empty, "E.GRF"}, Case{"no name", noisy, ""}}) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> bytes;
        std::string error;
        EXPECT_FALSE(encode_grf(c.picture, c.name, bytes, error));
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
