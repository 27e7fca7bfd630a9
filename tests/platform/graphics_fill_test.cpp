// Fill styles and patterns, and the flood fill: regions, borders, patterns and odd seeds.
#include <array>
#include <vector>

#include "support/graphics_fixture.h"

namespace {

// Each row sets the single bit whose column equals the row number, so the fill draws a one-pixel
// diagonal that repeats every 8 pixels.
constexpr std::array<uint8_t, 8> diagonal{0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01};
constexpr std::array<uint8_t, 8> checkerboard{0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55};

// The row is chosen by y mod 8, and bit 7 is column 0. For example, checkerboard row 0 is 0xAA:
// x=0 gives 1 and x=1 gives 0. The bit is set wherever x+y is even. Callers pass page coordinates,
// so the expected pattern is anchored to the screen and not to the shape being filled.
bool pattern_bit(const std::array<uint8_t, 8>& pattern, int x, int y) {
    return (pattern[y & 7] >> (7 - (x & 7))) & 1;
}

TEST_F(GraphicsTest, EmptyFillPaintsPixelValueZeroWhateverItsColour) {
    open(EGA, EGAHI);
    paint_screen(9);
    setfillstyle(EMPTY_FILL, 4);
    bar(10, 10, 19, 19);
    // The inclusive corners 10..19 give 10×10 = 100 pixels. The screen is painted 9, so the only
    // zeros are the ones the empty fill wrote, and colour 4 never reaches the page.
    EXPECT_EQ(count(page(), 0), 100);
    FillSettings fill{};
    getfillsettings(&fill);
    EXPECT_EQ(fill.pattern, EMPTY_FILL);
    EXPECT_EQ(fill.colour, 4);
}

TEST_F(GraphicsTest, UserPatternIsAnchoredToThePageAndOpaque) {
    open(EGA, EGAHI);
    paint_screen(9);
    setfillpattern(diagonal.data(), 5);
    FillSettings fill{};
    getfillsettings(&fill);
    EXPECT_EQ(fill.pattern, USER_FILL);
    EXPECT_EQ(fill.colour, 5);
    bar(3, 5, 20, 17);
    std::vector<uint8_t> pixels = page();
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 30; ++x) {
            bool inside = x >= 3 && x <= 20 && y >= 5 && y <= 17;
            // A clear pattern bit must give 0 rather than leave the 9 underneath, and the bit is
            // looked up at the absolute x, y.
            int expected = !inside ? 9 : pattern_bit(diagonal, x, y) ? 5 : 0;
            EXPECT_EQ(at(pixels, x, y), expected) << x << "," << y;
        }
    }
}

// A framed box on an ink-coloured screen, with a border-coloured island inside it.
void draw_box_with_island() {
    GraphicsTest::paint_screen(15);
    setcolor(0);
    // The island is drawn in the same colour 0 as the frame, so a fill that uses 0 as its border
    // must go around it.
    rectangle(100, 100, 200, 150);
    rectangle(140, 120, 160, 130);
}

bool in_box(int x, int y) {
    // The frame lines at 100, 200, 100 and 150 are excluded by the strict bounds. The island's own
    // outline is excluded by the inclusive bounds, so only the fillable pixels count.
    bool in_outer = x > 100 && x < 200 && y > 100 && y < 150;
    bool in_island = x >= 140 && x <= 160 && y >= 120 && y <= 130;
    return in_outer && !in_island;
}

TEST_F(GraphicsTest, FloodFillWithAPatternHoldingTheBorderColourFillsTheWholeRegionOnly) {
    open(EGA, EGAHI);
    draw_box_with_island();
    std::vector<uint8_t> before = page();
    // Clear bits of the pattern paint value 0, the border colour itself.
    setfillpattern(checkerboard.data(), 15);
    // Clear pattern bits write 0, the border colour itself. The fill must still reach every pixel
    // of the region and not stop at pixels it has just painted 0.
    floodfill(105, 105, 0);
    std::vector<uint8_t> after = page();
    int mismatches = 0;
    for (int y = 0; y < 350; ++y) {
        for (int x = 0; x < 640; ++x) {
            int expected =
                in_box(x, y) ? (pattern_bit(checkerboard, x, y) ? 15 : 0) : at(before, x, y);
            mismatches += at(after, x, y) != expected;
        }
    }
    EXPECT_EQ(mismatches, 0);

    // From the other side of the island the region is the same.
    draw_box_with_island();
    setfillstyle(SOLID_FILL, 4);
    // The seed at x 190 is right of the island, whose columns are 140..160, while the first seed
    // was left of it.
    floodfill(190, 140, 0);
    after = page();
    mismatches = 0;
    for (int y = 0; y < 350; ++y) {
        for (int x = 0; x < 640; ++x) {
            mismatches += at(after, x, y) != (in_box(x, y) ? 4 : at(before, x, y));
        }
    }
    EXPECT_EQ(mismatches, 0);
}

TEST_F(GraphicsTest, FloodFillIsFourConnected) {
    open(EGA, EGAHI);
    paint_screen(15);
    setcolor(0);
    line(0, 0, 349, 349);  // a diagonal: neighbours only corner to corner
    setfillstyle(SOLID_FILL, 4);
    // The seed is above the diagonal. Pixels on either side of the line touch only at corners, so
    // a four-connected fill cannot leak below it. (639,349) lies past the line's end at x 349 and
    // is reached; (10,300) and (0,1) lie below the line and are not.
    floodfill(300, 10, 0);
    EXPECT_EQ(getpixel(300, 10), 4);
    EXPECT_EQ(getpixel(639, 349), 4);
    EXPECT_EQ(getpixel(10, 300), 15);
    EXPECT_EQ(getpixel(0, 1), 15);
    EXPECT_EQ(getpixel(100, 100), 0);
}

TEST_F(GraphicsTest, FloodFillFromASeedOnTheBorderOrOffTheScreenDoesNothing) {
    open(EGA, EGAHI);
    draw_box_with_island();
    setfillstyle(SOLID_FILL, 4);
    std::vector<uint8_t> before = page();
    struct Seed {
        int16_t x, y;
    };
    // Seeds one past each screen edge, two on frame pixels (the outer frame's left edge and the
    // island's bottom edge) and the int16_t extremes. Each one must leave the page unchanged.
    const Seed seeds[] = {{-1, 10},   {640, 10},  {10, -1},         {10, 350},
                          {100, 120}, {150, 130}, {-32768, -32768}, {32767, 32767}};
    for (const Seed& s : seeds) {
        floodfill(s.x, s.y, 0);
        EXPECT_EQ(page(), before) << "seed " << s.x << "," << s.y;
    }
}

TEST_F(GraphicsTest, FloodFillCoversTheWholeScreenAndAWindingCorridor) {
    open(EGA, EGAHI);
    setfillstyle(SOLID_FILL, 4);
    floodfill(320, 175, 15);
    // The count expects all 640×350 pixels to be filled, so with no border pixels in the way the
    // fill runs to every screen edge.
    EXPECT_EQ(count(page(), 4), 640 * 350);

    // Walls on every other row, each open at alternate ends: one corridor through the screen.
    cleardevice();
    setcolor(15);
    for (int16_t y = 1; y < 350; y += 2) {
        // The wall at y=1 spans 0..638 and leaves a gap at x 639; the wall at y=3 spans 1..639 and
        // leaves a gap at x 0. The gaps alternate sides, so the even rows join into one winding
        // path.
        bool open_right = (y / 2) % 2 == 0;
        line(open_right ? 0 : 1, y, open_right ? 638 : 639, y);
    }
    setfillpattern(checkerboard.data(), 4);
    floodfill(0, 0, 15);
    std::vector<uint8_t> pixels = page();
    int corridor = 0;
    int mismatches = 0;
    for (int y = 0; y < 350; ++y) {
        for (int x = 0; x < 640; ++x) {
            if (at(pixels, x, y) == 15) {
                continue;
            }
            ++corridor;
            mismatches += at(pixels, x, y) != (pattern_bit(checkerboard, x, y) ? 4 : 0);
        }
    }
    EXPECT_EQ(mismatches, 0);
    // 175 even rows of 640 pixels, plus one gap pixel in each of the 175 wall rows.
    EXPECT_EQ(corridor, 175 * 640 + 175);
    // The even rows give 175×320 = 56000 set bits. The gaps at x 639 in rows y=4k+1 (88 rows) have
    // x+y even, and those at x 0 have x+y odd, so the total is 56088 = 112175/2 + 1.
    EXPECT_EQ(count(pixels, 4), corridor / 2 + (corridor % 2));
}

TEST_F(GraphicsTest, FloodFillReachesEveryEdgeOfTheScreen) {
    open(CGA, CGAC3);
    setcolor(3);
    rectangle(100, 50, 200, 150);
    setfillstyle(SOLID_FILL, 2);
    floodfill(0, 0, 3);
    std::vector<uint8_t> pixels = page();
    // The rectangle and its interior cover 101×101 pixels: the frame is the border, and the inside
    // cannot be reached from (0,0). So 64000 − 10201 pixels are filled.
    EXPECT_EQ(count(pixels, 2), 320 * 200 - 101 * 101);
    EXPECT_EQ(at(pixels, 319, 199), 2);
    EXPECT_EQ(at(pixels, 150, 100), 0);
}

}  // namespace
