// Fill styles and patterns, and the flood fill: regions, borders, patterns and odd seeds.
#include <array>
#include <cstring>
#include <deque>
#include <random>
#include <tuple>
#include <utility>
#include <vector>

#include "machine/clock.h"
#include "support/graphics_fixture.h"

namespace {

// Each row sets a single bit one column further right than the row above, so `pattern_bit` finds a
// set pixel exactly where (x & 7) == (y & 7). For example, row 0 is 0x80, bit 7, which is read at
// x & 7 == 0.
constexpr std::array<uint8_t, 8> diagonal{0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01};
// 0xAA sets the even columns on even rows and 0x55 sets the odd columns on odd rows, so a pixel is
// set exactly when x + y is even.
constexpr std::array<uint8_t, 8> checkerboard{0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55};

// Looks up the pattern by page coordinates: the row is y & 7, and bit 7 is the leftmost column (x
// & 7 == 0). For example, the checkerboard at (1, 0) reads row 0xAA shifted right by 6, which
// gives 0. Because the masks act on absolute coordinates, every expected pattern in these tests is
// anchored to the page origin, not to the corner of the shape being drawn.
bool pattern_bit(const std::array<uint8_t, 8>& pattern, int x, int y) {
    return (pattern[y & 7] >> (7 - (x & 7))) & 1;
}

TEST_F(GraphicsTest, EmptyFillPaintsPixelValueZeroWhateverItsColour) {
    open(EGA, EGAHI);
    paint_screen(9);
    setfillstyle(EMPTY_FILL, 4);
    bar(10, 10, 19, 19);
    // The bar's corners are inclusive, so it covers 10 × 10 pixels. The count over the whole page
    // equals 100 only because `paint_screen(9)` left no other pixel at 0.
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
    // The corners (3, 5) are not multiples of 8, so a pattern anchored to the bar's corner would
    // give a different picture from one anchored to the page.
    bar(3, 5, 20, 17);
    std::vector<uint8_t> pixels = page();
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 30; ++x) {
            bool inside = x >= 3 && x <= 20 && y >= 5 && y <= 17;
            // For example, (5, 5) is inside with its diagonal bit set, so 5. (6, 5) is inside with
            // a clear bit, so 0 rather than the old 9. (25, 5) is outside, so 9.
            int expected = !inside ? 9 : pattern_bit(diagonal, x, y) ? 5 : 0;
            EXPECT_EQ(at(pixels, x, y), expected) << x << "," << y;
        }
    }
}

// A framed box on an ink-coloured screen, with a border-coloured island inside it.
void draw_box_with_island() {
    // The frame lines at x = 100 and 200, y = 100 and 150, and the island's lines, are drawn in 0,
    // the border value the fills below stop at.
    GraphicsTest::paint_screen(15);
    setcolor(0);
    rectangle(100, 100, 200, 150);
    rectangle(140, 120, 160, 130);
}

// This is the region a fill seeded inside the box can reach: strictly inside the outer frame,
// minus the island's frame and interior, which the island's lines seal off. For example, (105,
// 105) gives true, (100, 105) lies on the frame and gives false, and (150, 125) lies in the island
// and gives false.
bool in_box(int x, int y) {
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
    // The seed lies inside the outer frame, above and to the left of the island.
    floodfill(105, 105, 0);
    std::vector<uint8_t> after = page();
    int mismatches = 0;
    for (int y = 0; y < 350; ++y) {
        for (int x = 0; x < 640; ++x) {
            // Inside the region the page-anchored checkerboard is expected. Everything else,
            // including both frames and the island's interior, must be unchanged. The fill must
            // not stop at the 0 pixels it paints itself.
            int expected =
                in_box(x, y) ? (pattern_bit(checkerboard, x, y) ? 15 : 0) : at(before, x, y);
            mismatches += at(after, x, y) != expected;
        }
    }
    EXPECT_EQ(mismatches, 0);

    // From the other side of the island the region is the same.
    draw_box_with_island();
    setfillstyle(SOLID_FILL, 4);
    // The seed lies below and to the right of the island, and is connected to the first seed
    // around it.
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
    // Going by the expected values below, the upper-right side (x > y) must fill and the
    // lower-left side must stay 15.
    line(0, 0, 349, 349);  // a diagonal: neighbours only corner to corner
    setfillstyle(SOLID_FILL, 4);
    floodfill(300, 10, 0);
    EXPECT_EQ(getpixel(300, 10), 4);
    // The line ends at (349, 349), so the bottom row right of x = 349 belongs to the upper-right
    // region.
    EXPECT_EQ(getpixel(639, 349), 4);
    EXPECT_EQ(getpixel(10, 300), 15);
    // (0, 1) touches the upper-right side only through the corners of (0, 0) and (1, 1), so it
    // must stay unfilled.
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
    // (100, 120) is on the outer frame's left line and (150, 130) on the island's bottom line. The
    // other seeds sit one pixel past each edge or at the extremes of int16_t.
    const Seed seeds[] = {{-1, 10},   {640, 10},  {10, -1},         {10, 350},
                          {100, 120}, {150, 130}, {-32768, -32768}, {32767, 32767}};
    for (const Seed& s : seeds) {
        // Every seed is compared against the same `before`, so any seed that drew anything would
        // also spoil the check for the seeds after it.
        floodfill(s.x, s.y, 0);
        EXPECT_EQ(page(), before) << "seed " << s.x << "," << s.y;
    }
}

TEST_F(GraphicsTest, FloodFillCoversTheWholeScreenAndAWindingCorridor) {
    open(EGA, EGAHI);
    setfillstyle(SOLID_FILL, 4);
    // The expected count requires that no pixel is 15, so the region is the whole screen: 640 ×
    // 350 = 224000 pixels.
    floodfill(320, 175, 15);
    EXPECT_EQ(count(page(), 4), 640 * 350);

    // Walls on every other row, each open at alternate ends: one corridor through the screen.
    cleardevice();
    setcolor(15);
    // There are 175 walls on the odd rows 1..349. When y / 2 is even the wall spans x 0..638,
    // leaving x = 639 open; otherwise it spans 1..639, leaving x = 0 open. For example, y = 1
    // opens on the right, y = 3 on the left and y = 5 on the right.
    for (int16_t y = 1; y < 350; y += 2) {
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
            // Walls hold 15, and this fill only writes 4 or 0, so skipping 15 counts exactly the
            // corridor pixels.
            if (at(pixels, x, y) == 15) {
                continue;
            }
            ++corridor;
            mismatches += at(pixels, x, y) != (pattern_bit(checkerboard, x, y) ? 4 : 0);
        }
    }
    EXPECT_EQ(mismatches, 0);
    // This is the 175 even rows 0..348 of 640 pixels, plus one gap pixel in each of the 175 wall
    // rows: 112175.
    EXPECT_EQ(corridor, 175 * 640 + 175);
    // Full rows give 175 × 320 pixels with x + y even. The 88 right-hand gaps at x = 639 on odd
    // rows have x + y even and get 4. The 87 left-hand gaps at x = 0 stay 0. That totals 56088 =
    // 112175 / 2 + 1.
    EXPECT_EQ(count(pixels, 4), corridor / 2 + (corridor % 2));
}

TEST_F(GraphicsTest, FloodFillReachesEveryEdgeOfTheScreen) {
    open(CGA, CGAC3);
    setcolor(3);
    rectangle(100, 50, 200, 150);
    setfillstyle(SOLID_FILL, 2);
    floodfill(0, 0, 3);
    std::vector<uint8_t> pixels = page();
    // The rectangle covers 101 × 101 pixels including its frame; its interior is not reachable
    // from (0, 0). So 64000 − 10201 = 53799 pixels get 2.
    EXPECT_EQ(count(pixels, 2), 320 * 200 - 101 * 101);
    // This is the bottom-right corner, checking that the fill reached the last column and the last
    // row.
    EXPECT_EQ(at(pixels, 319, 199), 2);
    EXPECT_EQ(at(pixels, 150, 100), 0);
}

// The plainest possible flood fill: a breadth-first search over the four neighbours of every
// pixel that is not the border, then the region painted as a bar would paint it.
std::vector<std::pair<int, int>> reference_flood_fill(std::vector<uint8_t>& pixels, int width,
                                                      int height, int seed_x, int seed_y,
                                                      int border,
                                                      const std::array<uint8_t, 8>& rows,
                                                      uint8_t colour) {
    // The index is row-major, y × width + x, computed in size_t.
    auto index = [width](int x, int y) { return static_cast<size_t>(y) * width + x; };
    // A seed off the page or on a border pixel gives an empty region and leaves `pixels`
    // untouched. The caller charges such a fill as one pixel.
    if (seed_x < 0 || seed_x >= width || seed_y < 0 || seed_y >= height ||
        pixels[index(seed_x, seed_y)] == border) {
        return {};
    }
    // A pixel is marked when it is queued, not when it is visited, so each pixel enters the queue
    // at most once and appears once in `region`. The size of `region` is therefore the pixel count
    // that is charged.
    std::vector<bool> reached(pixels.size(), false);
    std::vector<std::pair<int, int>> region;
    std::deque<std::pair<int, int>> queue{{seed_x, seed_y}};
    reached[index(seed_x, seed_y)] = true;
    while (!queue.empty()) {
        auto [x, y] = queue.front();
        queue.pop_front();
        region.emplace_back(x, y);
        // Only the four side neighbours count; diagonals do not, matching
        // `FloodFillIsFourConnected`.
        const int neighbours[4][2] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
        for (const auto& n : neighbours) {
            // The border test reads the page as it was before the fill, because painting waits
            // until the search ends. This lets pattern pixels of the border colour sit inside the
            // region without cutting it.
            if (n[0] >= 0 && n[0] < width && n[1] >= 0 && n[1] < height &&
                !reached[index(n[0], n[1])] && pixels[index(n[0], n[1])] != border) {
                reached[index(n[0], n[1])] = true;
                queue.emplace_back(n[0], n[1]);
            }
        }
    }
    // The region is painted the way `bar` paints, with the page-anchored pattern: set bits take
    // `colour`, clear bits take 0.
    for (auto [x, y] : region) {
        bool set = (rows[static_cast<size_t>(y & 7)] >> (7 - (x & 7))) & 1;
        pixels[index(x, y)] = set ? colour : 0;
    }
    // The region comes back in breadth-first order. The caller takes later seeds from it and
    // charges its size.
    return region;
}

// Random pages of speckle and strokes, filled again and again: seeds inside the last region
// (which may be reused while nothing else drew) or anywhere, borders in and out of the pixel
// range, solid, empty and random patterns whose pixels may take the border colour, other
// drawing and page switches in between. Every fill must paint exactly what the plain search
// paints and cost exactly one charge for the pixels of its region.
TEST_F(GraphicsTest, FloodFillMatchesAPlainSearchOnRandomPages) {
    struct Mode {
        int16_t driver, mode;
    };
    // A fixed seed makes every run draw the same pages, so a failure can be reproduced.
    std::mt19937 random(20261212);
    // Returns a value in [0, bound); bound must be positive.
    auto pick = [&random](int bound) {
        return static_cast<int>(random() % static_cast<uint32_t>(bound));
    };
    for (const Mode& m : {Mode{EGA, EGAHI}, Mode{CGA, CGAC1}, Mode{HERCMONO, HERCMONOHI}}) {
        open(m.driver, m.mode);
        // Width and height come from the mode, so the same loop covers pages of three sizes and
        // colour depths.
        const int width = getmaxx() + 1, height = getmaxy() + 1;
        const int colours = getmaxcolor() + 1;
        for (int round = 0; round < 4; ++round) {
            SCOPED_TRACE(testing::Message() << "driver " << m.driver << " round " << round);
            int border = pick(colours);
            // Speckle of the border colour, from sparse to near the point where regions break up.
            const int density = 10 + pick(40);
            for (int y = 0; y < height; ++y) {
                // Writes straight into pixel memory through `machine::pixel_row`, with no drawing
                // call.
                uint8_t* row = machine::pixel_row(y);
                for (int x = 0; x < width; ++x) {
                    // The other pixels take any value, the border included.
                    row[x] = static_cast<uint8_t>(pick(100) < density ? border : pick(colours));
                }
            }
            setcolor(static_cast<int16_t>(border));
            // Forty random border-coloured strokes cut the page into regions of many shapes.
            for (int i = 0; i < 40; ++i) {
                line(static_cast<int16_t>(pick(width)), static_cast<int16_t>(pick(height)),
                     static_cast<int16_t>(pick(width)), static_cast<int16_t>(pick(height)));
            }
            int seed_x = pick(width), seed_y = pick(height);
            std::vector<std::pair<int, int>> last_region;
            for (int fill = 0; fill < 14; ++fill) {
                SCOPED_TRACE(testing::Message() << "fill " << fill);
                // Each of the three cases comes up with chance 1 in 10; the rest of the time
                // nothing changes before the fill.
                switch (pick(10)) {
                    case 0:
                        // With chance 1 in 3 the border is −1 or 256. No uint8_t pixel equals
                        // either, so the reference treats the whole page as one region.
                        border = pick(3) == 0 ? (pick(2) == 0 ? -1 : 256) : pick(colours);
                        break;
                    case 1:
                        // This can cut the last region or land on a later seed drawn from it,
                        // making that seed a border pixel. seed_x + 1 may also lie past the right
                        // edge.
                        putpixel(static_cast<int16_t>(seed_x + 1), static_cast<int16_t>(seed_y),
                                 static_cast<int16_t>(border));
                        break;
                    case 2:
                        if (m.driver == EGA) {
                            // After a switch, both `page()` and the fill work on the other page,
                            // so the reference follows the active page.
                            setactivepage(static_cast<int16_t>(1 - machine::active_page()));
                        }
                        break;
                    default:
                        break;
                }
                switch (pick(3)) {
                    case 0:
                        // The colour runs up to `colours` + 1, past `getmaxcolor`. It is masked
                        // below before the reference uses it.
                        setfillstyle(static_cast<int16_t>(pick(2) == 0 ? SOLID_FILL : EMPTY_FILL),
                                     static_cast<int16_t>(pick(colours + 2)));
                        break;
                    default: {
                        uint8_t pattern[8];
                        for (uint8_t& bits : pattern) {
                            // One row in three is all ones. The pattern colour may equal the
                            // border, so painted pixels can take the border value.
                            bits = static_cast<uint8_t>(pick(3) == 0 ? 0xFF : pick(256));
                        }
                        setfillpattern(pattern, static_cast<int16_t>(pick(colours)));
                        break;
                    }
                }
                // Mostly the same seed or another pixel of the last region, sometimes anywhere.
                int where = pick(3);
                if (where == 0) {
                    seed_x = pick(width + 2) - 1;
                    seed_y = pick(height + 2) - 1;
                } else if (where == 1 && !last_region.empty()) {
                    std::tie(seed_x, seed_y) = last_region[static_cast<size_t>(
                        pick(static_cast<int>(last_region.size())))];
                }
                std::vector<uint8_t> expected = page();
                // The pattern rows and colour are read from the adapter after set-up. This way the
                // expected page uses exactly what solid, empty and user styles loaded, without the
                // test spelling out each style's rows.
                const uint8_t* rows = machine::adapter.fill_rows.data();
                std::array<uint8_t, 8> pattern;
                std::memcpy(pattern.data(), rows, 8);
                // The mask keeps the colour within the pixel range. For example, colour 5 with a
                // maximum colour of 3 gives 1.
                auto colour = static_cast<uint8_t>(machine::adapter.fill_colour & getmaxcolor());
                last_region = reference_flood_fill(expected, width, height, seed_x, seed_y, border,
                                                   pattern, colour);
                auto region = static_cast<int64_t>(last_region.size());

                // Resetting the clock first means `clock_now_us` afterwards measures the floodfill
                // alone.
                machine::clock_reset();
                floodfill(static_cast<int16_t>(seed_x), static_cast<int16_t>(seed_y),
                          static_cast<int16_t>(border));
                int64_t fill_cost = machine::clock_now_us();
                machine::clock_reset();
                // The expected cost is built on a fresh clock from the reference region's size. An
                // empty region is still charged as one pixel.
                machine::clock_charge_pixels(region == 0 ? 1 : region);
                EXPECT_EQ(fill_cost, machine::clock_now_us());
                // An ASSERT stops at the first wrong page, because every later fill starts from
                // this one.
                ASSERT_EQ(page(), expected) << "seed " << seed_x << "," << seed_y << " border "
                                            << border << " region " << region;
            }
        }
        // Closing before the next mode opens it from scratch.
        closegraph();
    }
}

}  // namespace
