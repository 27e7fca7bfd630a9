// Drawing picture files on headless displays: background and frame, what the header does to
// the display, the clamp, the outline at each divisor, the fills of each colour scheme, and
// how a missing or failing file ends the run.
#include "picture/renderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "machine/console.h"
#include "machine/graphics/presentation.h"
#include "picture/grf_writer.h"
#include "picture_test_support.h"
#include "state/display_metrics.h"
#include "support/comb_picture.h"
#include "ui/status_line.h"

namespace {

const char* const status_text = "PICTURE";

PictureOutcome render(const char* path, int16_t outline_colour = 0) {
    return render_on_display(path, status_text, outline_colour);
}

std::vector<uint8_t> visual_pixels() {
    machine::FrameView frame = machine::visual_frame();
    return std::vector<uint8_t>(frame.pixels, frame.pixels + frame.width * frame.height);
}

// Runs draw_picture and returns what the run printed, or "" when it returned normally.
std::string draw_and_capture_exit(const char* path, int* status) {
    testing::internal::CaptureStdout();
    *status = 0;
    try {
        draw_picture(status_text, path, display.outline_colour, display.ink_colour,
                     display.x_divisor, static_cast<uint8_t>(display.y_divisor),
                     display.colour_scheme);
    } catch (const machine::ProgramExit& exit) {
        *status = exit.status;
    }
    return testing::internal::GetCapturedStdout();
}

// A picture file with one outline pixel at picture (x, y).
std::vector<uint8_t> one_pixel_file(const char* name, int16_t x, int16_t y,
                                    int16_t bottom_limit = 338) {
    GrfHeader header = passing_header(name);
    header.start_x = x;
    header.start_y = y;
    header.bottom_limit = bottom_limit;
    return grf_bytes(header, {0x7F});
}

TEST(Renderer, BackgroundFrameAndStatusLineOnEachDisplay) {
    for (char letter : {'E', 'C', 'H', 'L'}) {
        SCOPED_TRACE(letter);
        TemporaryDirectory scratch;
        ScopedDisplay screen(letter);
        write_bytes("EMPTY.GRF", grf_bytes(passing_header("EMPTY.GRF"), {}));
        ASSERT_TRUE(render("EMPTY.GRF").opened);
        const int16_t right = display.screen_max_x, frame_bottom = display.screen_max_y - 12;
        const int16_t ink = display.ink_colour;
        EXPECT_EQ(getpixel(0, 0), 0);
        EXPECT_EQ(getpixel(right, 40), 0);
        EXPECT_EQ(getpixel(40, frame_bottom), 0);
        EXPECT_EQ(getpixel(1, 1), ink);
        EXPECT_EQ(getpixel(right - 1, frame_bottom - 1), ink);
        // Left as the rest of the game expects it.
        EXPECT_EQ(getcolor(), ink);
        FillSettings fill;
        getfillsettings(&fill);
        EXPECT_EQ(fill.pattern, EMPTY_FILL);
        EXPECT_EQ(fill.colour, 0);
        // The status line below the frame is the one show_status draws on its own.
        std::vector<uint8_t> drawn = visual_pixels();
        cleardevice();
        setfillstyle(EMPTY_FILL, 0);
        setcolor(ink);
        show_status(status_text, 0, 0);
        std::vector<uint8_t> alone = visual_pixels();
        const size_t width = static_cast<size_t>(getmaxx() + 1);
        const size_t strip_begin = static_cast<size_t>(frame_bottom + 1) * width;
        const size_t strip_end = static_cast<size_t>(display.screen_max_y + 1) * width;
        EXPECT_TRUE(std::equal(drawn.begin() + strip_begin, drawn.begin() + strip_end,
                               alone.begin() + strip_begin));
    }
}

TEST(Renderer, HeaderSetsTheDisplayOfEachColourScheme) {
    const uint8_t file_palette[16] = {0, 9, 18, 27, 36, 45, 54, 63, 1, 2, 4, 8, 16, 32, 7, 56};
    struct Case {
        char letter;
        const uint8_t* applied;  // null: the palette is left as it was
        bool mode_switch;
    };
    const Case cases[] = {
        {'E', file_palette, false},    {'V', file_palette, false},
        {'L', default_palette, false},  // the 64 K EGA keeps its palette whatever the file says
        {'C', nullptr, true},          {'H', nullptr, false},
        {'F', nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.letter);
        TemporaryDirectory scratch;
        GrfHeader header = passing_header("P.GRF");
        std::copy(file_palette, file_palette + 16, header.palette);
        header.four_colour_mode = CGAC0;
        header.four_colour_background = 4;
        write_bytes("P.GRF", grf_bytes(header, {}));

        std::array<uint32_t, 16> expected;
        {
            ScopedDisplay reference(c.letter);
            if (c.applied != nullptr) {
                for (int16_t j = 0; j < 16; ++j) {
                    setpalette(j, c.applied[j]);
                }
            }
            if (c.mode_switch) {
                setgraphmode(CGAC0);
                setpalette(0, 4);
            }
            expected = machine::visual_frame().rgb;
        }
        ScopedDisplay screen(c.letter);
        int16_t mode_before = getgraphmode();
        ASSERT_TRUE(render("P.GRF").opened);
        EXPECT_EQ(machine::visual_frame().rgb, expected);
        EXPECT_EQ(getgraphmode(), c.mode_switch ? CGAC0 : mode_before);
    }
}

TEST(Renderer, BottomLimitIsClampedToTheScreen) {
    struct Case {
        int16_t screen_max_y, bottom_limit, row;
        bool plotted;
    };
    const Case cases[] = {
        {349, 337, 336, true},   {349, 336, 336, false},  // the file's value stands
        {349, 400, 336, true},   {349, 339, 336, true},   // above 338 it becomes 337
        {199, 188, 188, false},  {199, 189, 188, true},   // a 200-line screen: above 188
        {199, 32767, 336, true}, {199, 32767, 337, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen_max_y << " " << c.bottom_limit << " " << c.row);
        TemporaryDirectory scratch;
        ScopedDisplay screen('E');
        display.screen_max_y = c.screen_max_y;
        write_bytes("B.GRF", one_pixel_file("B.GRF", 100, c.row, c.bottom_limit));
        // An outline colour of its own, so that the pixel shows wherever it lands.
        ASSERT_TRUE(render("B.GRF", 5).opened);
        EXPECT_EQ(getpixel(100, c.row) == 5, c.plotted);
    }
}

TEST(Renderer, OutlinePixelsAreScaledByTheDivisors) {
    struct Case {
        char letter;
        int16_t x, y, screen_x, screen_y;
    };
    const Case cases[] = {
        {'E', 11, 21, 11, 21}, {'H', 11, 21, 11, 21},  {'C', 11, 21, 5, 10},
        {'L', 11, 21, 11, 10}, {'C', 101, 51, 50, 25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.letter);
        TemporaryDirectory scratch;
        ScopedDisplay screen(c.letter);
        write_bytes("D.GRF", one_pixel_file("D.GRF", c.x, c.y));
        ASSERT_TRUE(render("D.GRF").opened);
        EXPECT_EQ(getpixel(c.screen_x, c.screen_y), 0);
        EXPECT_EQ(getpixel(c.screen_x + 1, c.screen_y), display.ink_colour);
        EXPECT_EQ(getpixel(c.screen_x, c.screen_y + 1), display.ink_colour);
    }
}

// The visual page's version moves with every write to it, so the difference between two
// files that differ only in their outline counts the outline writes.
TEST(Renderer, WithADivisorOfTwoAScreenPixelIsWrittenOnce) {
    struct Case {
        char letter;
        uint64_t extra_writes;  // for four picture pixels instead of one
    };
    for (const Case& c : {Case{'E', 3}, Case{'H', 3}, Case{'C', 0}, Case{'L', 1}}) {
        SCOPED_TRACE(c.letter);
        TemporaryDirectory scratch;
        GrfHeader header = passing_header("W.GRF");
        header.start_x = 8;
        header.start_y = 10;
        header.right_edge = 15;
        // (10, 10), (11, 10), (10, 11), (11, 11), or (10, 10) alone; groups of 192 and more
        // stand in runs of one.
        write_bytes("W.GRF", grf_bytes(header, {0xC1, 0xCF, 0xC1, 0xFF, 0xC1, 0xCF}));
        write_bytes("W1.GRF", grf_bytes(passing_header("W1.GRF"), {}));
        uint64_t writes[2];
        const char* names[2] = {"W.GRF", "W1.GRF"};
        for (int i = 0; i < 2; ++i) {
            ScopedDisplay screen(c.letter);
            if (i == 1) {
                GrfHeader single = passing_header("W1.GRF");
                single.start_x = 8;
                single.start_y = 10;
                single.right_edge = 15;
                write_bytes("W1.GRF", grf_bytes(single, {0xC1, 0xDF}));
            }
            uint64_t before = machine::visual_frame().version;
            ASSERT_TRUE(render(names[i]).opened);
            writes[i] = machine::visual_frame().version - before;
        }
        EXPECT_EQ(writes[0] - writes[1], c.extra_writes);
    }
}

// A 640 x 338 outline: a vertical line at picture x = `line_x` from top to bottom and a
// line along row 336, so that the area left and right of the line are closed on every screen.
GrfPicture split_picture(int line_x, const std::vector<FillSeed>& seeds) {
    GrfPicture picture;
    picture.outline = OutlineBitmap(640, 338);
    for (int y = 0; y < 338; ++y) {
        picture.outline.at(line_x, y) = 1;
        picture.outline.at(line_x + 1, y) = 1;
    }
    for (int x = 0; x < 640; ++x) {
        picture.outline.at(x, 336) = 1;
    }
    std::copy(default_palette, default_palette + 16, picture.palette.begin());
    picture.label = "SPLIT";
    picture.seeds = seeds;
    return picture;
}

void write_picture(const char* name, const GrfPicture& picture) {
    std::vector<uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(encode_grf(picture, name, bytes, error)) << error;
    write_bytes(name, bytes);
}

TEST(Renderer, SeedsAreScaledLikeOutlinePixels) {
    // The seed at picture (101, 51) starts its fill at (50, 25) on C and at (101, 25) on L;
    // the line stands between those two points on both screens.
    struct Case {
        char letter;
        int line_x;
        int16_t filled_x, unfilled_x;
        int16_t fill;
    };
    const Case cases[] = {
        {'C', 102, 40, 60, 2},  // line at screen x 51
        {'L', 60, 100, 30, 9},  // line at screen x 60 and 61
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.letter);
        TemporaryDirectory scratch;
        ScopedDisplay screen(c.letter);
        write_picture("S.GRF", split_picture(c.line_x, {{101, 51, 9, 10, 5}}));
        ASSERT_EQ(render("S.GRF").mismatch_count, 0);
        EXPECT_EQ(getpixel(c.filled_x, 25), c.fill);
        EXPECT_EQ(getpixel(c.unfilled_x, 25), display.ink_colour);
    }
}

TEST(Renderer, EachColourSchemeFillsItsOwnWay) {
    struct Case {
        char letter;
        FillSeed seed;
        int16_t ink;
        int pattern;  // row of fill_patterns
    };
    const Case cases[] = {
        {'E', {200, 100, 9, 0, 0}, 9, 5},  // solid in the seed's colour
        {'L', {200, 100, 12, 0, 0}, 12, 5},
        {'H', {200, 100, 9, 0, 4}, 1, 4},  // pattern_index in the ink colour
        {'F', {200, 100, 9, 0, 1}, 15, 1},
        {'H', {200, 100, 9, 0, 11}, 1, 5},  // beyond the table: taken modulo its size
        {'C', {200, 100, 9, 7, 0}, 2, 2},   // four_colour_index 7: ink 2, pattern 2
        {'C', {200, 100, 9, 13, 0}, 3, 3},
        {'C', {200, 100, 9, 0, 5}, 0, 0},  // colour 0: nothing but colour 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.letter << " " << int(c.seed.four_colour_index) << " "
                                        << int(c.seed.pattern_index));
        TemporaryDirectory scratch;
        ScopedDisplay screen(c.letter);
        write_bytes("F.GRF", grf_bytes(passing_header("F.GRF"), {}, seed_bytes({c.seed})));
        ASSERT_EQ(render("F.GRF").mismatch_count, 0);
        for (int16_t y = 40; y < 56; ++y) {
            for (int16_t x = 40; x < 56; ++x) {
                bool set = (fill_patterns[c.pattern][y % 8] >> (7 - x % 8) & 1) != 0;
                ASSERT_EQ(getpixel(x, y), set ? c.ink : 0) << x << "," << y;
            }
        }
    }
}

// The file offset of the copy of check_k in a file whose copies are all present.
size_t copy_offset(const GrfHeader& header, int k) {
    const int32_t indexes[4] = {header.check_0, grf_integrity::copy_positions[0],
                                grf_integrity::copy_positions[1], grf_integrity::copy_positions[2]};
    size_t before = 0;
    for (int other = 0; other < 4; ++other) {
        bool earlier = indexes[other] < indexes[k] || (indexes[other] == indexes[k] && other < k);
        if (other != k && earlier && indexes[other] < grf_integrity::copy_index_bound) {
            ++before;
        }
    }
    return grf_header_size + static_cast<size_t>(indexes[k]) + before;
}

TEST(Renderer, AFailingFileIsDrawnInFullThenEndsTheRun) {
    TemporaryDirectory scratch;
    write_picture("PIC.GRF", split_picture(300, {{100, 100, 4, 7, 2}, {400, 100, 9, 12, 4}}));
    const std::vector<uint8_t> good = read_bytes("PIC.GRF");
    const GrfHeader header = decode_grf_header(good.data());
    ASSERT_GT(header.stream_length, grf_integrity::copy_positions[2]);

    struct Variant {
        const char* what;
        size_t offset;  // byte changed, or none when the name alone fails
        uint8_t value;
        const char* name;
    };
    const Variant variants[] = {
        {"signature", grf_offset::signature_a + 1, 0x80, "PIC.GRF"},  // a negative word
        {"label", grf_offset::label_text + 3, 'z', "PIC.GRF"},
        {"chain", grf_offset::check[2], static_cast<uint8_t>(header.check_2 + 1), "PIC.GRF"},
        {"copy of check_0", copy_offset(header, 0), static_cast<uint8_t>(header.check_0 + 1),
         "PIC.GRF"},
        {"copy of check_3", copy_offset(header, 3), static_cast<uint8_t>(header.check_3 + 1),
         "PIC.GRF"},
        {"renamed to another length", 0, 0, "PICT.GRF"},
        {"renamed, same length", 0, 0, "PUC.GRF"},
    };
    for (char letter : {'E', 'C', 'H'}) {
        std::vector<uint8_t> expected;
        write_bytes("PIC.GRF", good);
        {
            ScopedDisplay screen(letter);
            int status = 0;
            EXPECT_EQ(draw_and_capture_exit("PIC.GRF", &status), "");
            expected = visual_pixels();
        }
        for (const Variant& v : variants) {
            SCOPED_TRACE(testing::Message() << letter << ": " << v.what);
            std::vector<uint8_t> bytes = good;
            if (v.offset != 0) {
                ASSERT_NE(bytes[v.offset], v.value);
                bytes[v.offset] = v.value;
            }
            write_bytes(v.name, bytes);
            {
                ScopedDisplay screen(letter);
                PictureOutcome outcome = render(v.name);
                EXPECT_TRUE(outcome.opened);
                EXPECT_GE(outcome.mismatch_count, 1);
                std::vector<uint8_t> drawn = visual_pixels();
                EXPECT_EQ(std::mismatch(drawn.begin(), drawn.end(), expected.begin()).first -
                              drawn.begin(),
                          static_cast<long>(drawn.size()));
            }
            ScopedDisplay screen(letter);
            int status = 0;
            EXPECT_EQ(draw_and_capture_exit(v.name, &status), "GRF INPUT FILE ERROR\n\n");
            EXPECT_EQ(status, 1);
            EXPECT_FALSE(machine::visual_frame().open);
            std::remove(v.name);
        }
    }
}

TEST(Renderer, AMissingFileEndsTheRunBeforeAnythingIsDrawn) {
    TemporaryDirectory scratch;
    ScopedDisplay screen('E');
    uint64_t before = machine::visual_frame().version;
    PictureOutcome outcome = render("NOWHERE.GRF");
    EXPECT_FALSE(outcome.opened);
    EXPECT_EQ(machine::visual_frame().version, before);
    int status = 0;
    EXPECT_EQ(draw_and_capture_exit("NOWHERE.GRF", &status), "INPUT FILE ERROR \n\n");
    EXPECT_EQ(status, 1);
}

TEST(Renderer, TheNameOnDiskMayBeInLowerCase) {
    TemporaryDirectory scratch;
    ScopedDisplay screen('E');
    write_picture("LOW.GRF", split_picture(300, {{100, 100, 4, 7, 2}}));
    std::filesystem::rename("LOW.GRF", "low.grf");
    int status = 0;
    EXPECT_EQ(draw_and_capture_exit("LOW.GRF", &status), "");
    EXPECT_EQ(getpixel(100, 100), 4);
}

// Thousands of seeds in one region of one-pixel-wide gaps: the region ends in the colour of
// the last seed, the teeth stay outline, and nothing outside the frame is touched.
TEST(Renderer, AComb64KPictureWithNineThousandSeedsIsDrawnWhole) {
    TemporaryDirectory scratch;
    ScopedDisplay screen('E');
    const GrfPicture comb = comb_picture();
    write_picture("COMB.GRF", comb);
    ASSERT_GT(read_bytes("COMB.GRF").size(), 64000u);
    const int16_t last_colour = comb.seeds.back().colour;
    ASSERT_NE(last_colour, display.ink_colour);
    ASSERT_EQ(render("COMB.GRF").mismatch_count, 0);
    const int16_t frame_bottom = display.screen_max_y - 12;
    int mismatches = 0;
    for (int16_t y = 0; y <= frame_bottom; ++y) {
        for (int16_t x = 0; x <= display.screen_max_x; ++x) {
            bool frame = x == 0 || y == 0 || x == display.screen_max_x || y == frame_bottom;
            bool tooth = x % 2 == 0 && y <= comb_teeth_bottom;
            mismatches += getpixel(x, y) != (frame || tooth ? 0 : last_colour);
        }
    }
    EXPECT_EQ(mismatches, 0);
}

// Whatever the seeds set, the picture leaves the empty fill in the outline colour behind it.
TEST(Renderer, LeavesTheEmptyFillInTheOutlineColourAfterTheSeeds) {
    for (char letter : {'E', 'H', 'C'}) {
        SCOPED_TRACE(letter);
        TemporaryDirectory scratch;
        ScopedDisplay screen(letter);
        write_picture("F.GRF", split_picture(300, {{100, 100, 4, 7, 2}, {400, 100, 9, 12, 4}}));
        const int16_t outline_colour = 1;
        ASSERT_EQ(render("F.GRF", outline_colour).mismatch_count, 0);
        FillSettings fill;
        getfillsettings(&fill);
        EXPECT_EQ(fill.pattern, EMPTY_FILL);
        EXPECT_EQ(fill.colour, outline_colour);
    }
}

}  // namespace
