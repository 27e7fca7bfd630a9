// Lines, rectangles, bars and pixels: exact pixels, line styles and clipping at every edge.
#include <cmath>
#include <set>
#include <utility>

#include "support/graphics_fixture.h"

namespace {

using Points = std::set<std::pair<int, int>>;

// The pixels of the active page that are not 0.
Points lit_points() {
    // Every pixel from 0 to getmaxx and getmaxy inclusive is visited, so the set covers the whole
    // page of whichever mode is open. The ordered set lets tests compare exact point sets.
    Points points;
    std::vector<uint8_t> pixels = GraphicsTest::page();
    for (int y = 0; y <= getmaxy(); ++y) {
        for (int x = 0; x <= getmaxx(); ++x) {
            if (GraphicsTest::at(pixels, x, y) != 0) {
                points.insert({x, y});
            }
        }
    }
    return points;
}

TEST_F(GraphicsTest, DashedLineIsFiveOnThreeOffFromItsFirstPointRestartingEachLine) {
    open(EGA, EGAHI);
    setlinestyle(DASHED_LINE, 0, NORM_WIDTH);
    line(1, 1, 20, 1);    // left to right
    line(20, 3, 1, 3);    // right to left: the pattern starts at x = 20
    line(30, 1, 30, 20);  // downwards
    std::vector<uint8_t> pixels = page();
    for (int i = 0; i < 20; ++i) {
        bool on = i % 8 < 5;
        EXPECT_EQ(at(pixels, 1 + i, 1), on ? 15 : 0) << i;
        EXPECT_EQ(at(pixels, 20 - i, 3), on ? 15 : 0) << i;
        EXPECT_EQ(at(pixels, 30, 1 + i), on ? 15 : 0) << i;
    }
    // Each 20-point line lights positions 0 to 4, 8 to 12 and 16 to 19, which is fourteen points.
    // The three lines do not overlap, so 42 pixels in all.
    EXPECT_EQ(count(pixels, 15), 3 * 14);
}

TEST_F(GraphicsTest, LineStylesUseTheirPatternsMostSignificantBitFirst) {
    struct Case {
        int16_t style;
        uint16_t user_pattern;
        uint16_t expected;
    };
    const Case cases[] = {
        {SOLID_LINE, 0, 0xFFFF},  {DOTTED_LINE, 0, 0xCCCC},       {CENTER_LINE, 0, 0xFC78},
        {DASHED_LINE, 0, 0xF8F8}, {USERBIT_LINE, 0x8421, 0x8421},
    };
    open(VGA, VGAMED);
    for (const Case& c : cases) {
        cleardevice();
        setlinestyle(c.style, c.user_pattern, NORM_WIDTH);
        line(100, 50, 131, 50);
        for (int i = 0; i < 32; ++i) {
            // Point i takes bit 15 - i % 16, so the 32-point line runs the pattern twice, top bit
            // first. For 0xFC78, points 0 to 5 are on, 6 to 8 off, 9 to 12 on and 13 to 15 off.
            bool on = (c.expected >> (15 - i % 16)) & 1;
            EXPECT_EQ(getpixel(static_cast<int16_t>(100 + i), 50), on ? 15 : 0)
                << "style " << c.style << " point " << i;
        }
    }
}

TEST_F(GraphicsTest, LinesAreBresenhamWithBothEndsDrawn) {
    struct Case {
        int16_t x1, y1, x2, y2;
        Points expected;
    };
    // For 0,0 to 5,2 the exact rows 0.4, 0.8, 1.2 and 1.6 round to 0, 1, 1 and 2. The reversed
    // line must light the same set, the leftward line from 5,0 mirrors the first, and a
    // zero-length line lights its one point.
    const Case cases[] = {
        {0, 0, 5, 2, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 2}}},
        {5, 2, 0, 0, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 2}}},
        {0, 0, 2, 5, {{0, 0}, {0, 1}, {1, 2}, {1, 3}, {2, 4}, {2, 5}}},
        {5, 0, 0, 2, {{5, 0}, {4, 0}, {3, 1}, {2, 1}, {1, 2}, {0, 2}}},
        {3, 3, 3, 3, {{3, 3}}},
        {0, 4, 3, 1, {{0, 4}, {1, 3}, {2, 2}, {3, 1}}},
    };
    open(EGA, EGAHI);
    for (const Case& c : cases) {
        cleardevice();
        line(c.x1, c.y1, c.x2, c.y2);
        EXPECT_EQ(lit_points(), c.expected) << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
    }
}

// A line that runs off an edge shows exactly the part of the same line drawn wholly on the
// screen and moved there.
TEST_F(GraphicsTest, LinesClipAtEveryEdgeLikeTheSameLineMovedOnScreen) {
    struct Shape {
        int x1, y1, x2, y2;
    };
    // Each shape is moved past the left, right, top and bottom edges and past two corners. For
    // example, {610, 0} moves x 2 to 57 to 612 to 667, so columns 640 and beyond are cut.
    const Shape shapes[] = {{2, 3, 57, 21}, {57, 21, 2, 3}, {4, 2, 19, 48}, {30, 45, 1, 0}};
    struct Shift {
        int dx, dy;
    };
    const Shift shifts[] = {{-20, 0}, {610, 0}, {0, -15}, {0, 320}, {-30, -10}, {600, 310}};
    open(EGA, EGAHI);
    for (int16_t style : {SOLID_LINE, DASHED_LINE, CENTER_LINE}) {
        setlinestyle(style, 0, NORM_WIDTH);
        for (const Shape& s : shapes) {
            cleardevice();
            line(s.x1, s.y1, s.x2, s.y2);
            // The reference is drawn wholly on screen in the current style. Matching it checks
            // that a clipped dashed line keeps the pattern's phase from its own first point, not
            // from the edge where it enters.
            Points reference = lit_points();
            for (const Shift& shift : shifts) {
                Points expected;
                for (auto [x, y] : reference) {
                    int sx = x + shift.dx;
                    int sy = y + shift.dy;
                    if (sx >= 0 && sx < 640 && sy >= 0 && sy < 350) {
                        expected.insert({sx, sy});
                    }
                }
                cleardevice();
                line(static_cast<int16_t>(s.x1 + shift.dx), static_cast<int16_t>(s.y1 + shift.dy),
                     static_cast<int16_t>(s.x2 + shift.dx), static_cast<int16_t>(s.y2 + shift.dy));
                EXPECT_EQ(lit_points(), expected)
                    << "style " << style << " line " << s.x1 << "," << s.y1 << " " << s.x2 << ","
                    << s.y2 << " moved " << shift.dx << "," << shift.dy;
            }
        }
    }
}

TEST_F(GraphicsTest, LinesAcrossTheWholeCoordinateRangeDrawOnlyTheirVisiblePart) {
    open(EGA, EGAHI);
    // Over the full range on both axes the slope is exactly 1, so only the points i,i are visible,
    // and they stop at row 349.
    line(-32768, -32768, 32767, 32767);
    Points diagonal;
    for (int i = 0; i < 350; ++i) {
        diagonal.insert({i, i});
    }
    EXPECT_EQ(lit_points(), diagonal);

    cleardevice();
    line(32767, 100, -32768, 100);
    // A horizontal line over the whole range, drawn right to left, still lights all 640 columns of
    // row 100.
    EXPECT_EQ(lit_points().size(), 640u);

    cleardevice();
    // Each of these four lines lies one pixel outside an edge, so none may light anything.
    line(-32768, -1, 32767, -1);
    line(-32768, 350, 32767, 350);
    line(-1, -32768, -1, 32767);
    line(640, 32767, 640, -32768);
    EXPECT_TRUE(lit_points().empty());

    // A shallow line over the whole range: one pixel in every column, at the nearest row.
    cleardevice();
    line(-32768, -200, 32767, 500);
    std::vector<int> row_of_column(640, -1);
    for (auto [x, y] : lit_points()) {
        EXPECT_EQ(row_of_column[x], -1) << "two pixels in column " << x;
        row_of_column[x] = y;
    }
    for (int x = 0; x < 640; ++x) {
        // The exact row comes from the endpoints: at x = 0 it is about 150.005. The drawn row may
        // be at most half a pixel off, and columns whose exact row is off screen are skipped.
        double exact = -200.0 + 700.0 * (x + 32768) / 65535.0;
        if (exact >= 0 && exact <= 349) {
            EXPECT_LE(std::abs(row_of_column[x] - exact), 0.5) << x;
        }
    }
}

TEST_F(GraphicsTest, ThickLinesAreThreePixelsAcross) {
    open(EGA, EGAHI);
    setlinestyle(SOLID_LINE, 0, THICK_WIDTH);
    line(10, 10, 20, 10);
    line(100, 10, 100, 20);
    Points expected;
    for (int i = 0; i <= 10; ++i) {
        // The horizontal line is widened up and down and the vertical one left and right, with no
        // extra length, so each gives 11 by 3 pixels.
        for (int across = -1; across <= 1; ++across) {
            expected.insert({10 + i, 10 + across});
            expected.insert({100 + across, 10 + i});
        }
    }
    EXPECT_EQ(lit_points(), expected);
}

TEST_F(GraphicsTest, RectangleAndBarIncludeTheirCorners) {
    open(EGA, EGAHI);
    setcolor(4);
    rectangle(10, 20, 30, 40);
    std::vector<uint8_t> pixels = page();
    for (auto [x, y] : Points{{10, 20}, {30, 20}, {10, 40}, {30, 40}, {20, 20}, {10, 30}}) {
        EXPECT_EQ(at(pixels, x, y), 4) << x << "," << y;
    }
    for (auto [x, y] : Points{{9, 20}, {31, 20}, {10, 19}, {10, 41}, {11, 21}, {29, 39}}) {
        EXPECT_EQ(at(pixels, x, y), 0) << x << "," << y;
    }
    // A 21 by 21 outline has two full rows of 21 plus two sides of 19 that leave out the shared
    // corners, 80 pixels in all.
    EXPECT_EQ(count(pixels, 4), 2 * 21 + 2 * 19);

    struct Case {
        int16_t left, top, right, bottom;
        int width, height;
    };
    // Swapping the corners fills the same 21 by 21 area, and a one-point bar fills exactly one
    // pixel, so bar orders its corners and includes both of them.
    const Case bars[] = {{10, 20, 30, 40, 21, 21}, {30, 40, 10, 20, 21, 21}, {5, 5, 5, 5, 1, 1}};
    for (const Case& c : bars) {
        cleardevice();
        setfillstyle(SOLID_FILL, 2);
        bar(c.left, c.top, c.right, c.bottom);
        pixels = page();
        EXPECT_EQ(count(pixels, 2), c.width * c.height);
        EXPECT_EQ(at(pixels, std::min(c.left, c.right), std::min(c.top, c.bottom)), 2);
        EXPECT_EQ(at(pixels, std::max(c.left, c.right), std::max(c.top, c.bottom)), 2);
    }
}

TEST_F(GraphicsTest, BarsAndRectanglesClipAtEveryEdge) {
    struct Case {
        int16_t left, top, right, bottom;
        int visible;
    };
    // Each count is the clipped width times the height. For example, -5 to 5 keeps columns 0 to 5
    // (6 by 11), 635 to 700 keeps 635 to 639, and -7 to 2 keeps rows 0 to 2.
    const Case cases[] = {
        {-5, 10, 5, 20, 6 * 11},
        {635, 10, 700, 20, 5 * 11},
        {10, -7, 20, 2, 11 * 3},
        {10, 345, 20, 400, 11 * 5},
        {-32768, -32768, 32767, 32767, 640 * 350},
        {-20, -20, -1, 100, 0},
        {640, 0, 700, 100, 0},
    };
    open(EGA, EGAHI);
    setfillstyle(SOLID_FILL, 6);
    for (const Case& c : cases) {
        cleardevice();
        bar(c.left, c.top, c.right, c.bottom);
        EXPECT_EQ(count(page(), 6), c.visible) << c.left << "," << c.top;
    }
    cleardevice();
    setcolor(6);
    // All four sides lie one pixel or more past an edge, so nothing is drawn.
    rectangle(-10, -10, 649, 359);
    EXPECT_TRUE(lit_points().empty());
    // Only the right and bottom sides fall on the screen, on column 639 and row 349. That is 350
    // plus 640 pixels, with their shared corner counted once.
    rectangle(-10, -10, 639, 349);
    EXPECT_EQ(lit_points().size(), 640u + 350u - 1u);
}

TEST_F(GraphicsTest, PixelsOffTheScreenAreNeitherWrittenNorRead) {
    open(EGA, EGAHI);
    paint_screen(5);
    std::vector<uint8_t> before = page();
    // The page is painted with 5, yet off-screen reads return 0. The writes must leave the page
    // unchanged, which is checked after the loop.
    for (auto [x, y] : Points{{-1, 0}, {640, 0}, {0, -1}, {0, 350}, {-32768, 32767}}) {
        putpixel(static_cast<int16_t>(x), static_cast<int16_t>(y), 9);
        EXPECT_EQ(getpixel(static_cast<int16_t>(x), static_cast<int16_t>(y)), 0);
    }
    EXPECT_EQ(page(), before);
    putpixel(639, 349, 9);
    putpixel(0, 0, 0x1F);  // masked to the mode's pixel depth
    EXPECT_EQ(getpixel(639, 349), 9);
    // 0x1F keeps only its low four bits in this 16-colour mode, giving 15.
    EXPECT_EQ(getpixel(0, 0), 15);
}

TEST_F(GraphicsTest, DrawingGoesToTheActivePageAndClearingClearsOnlyIt) {
    open(EGA, EGAHI);
    setactivepage(1);
    paint_screen(3);
    setactivepage(0);
    EXPECT_EQ(count(page(), 0), 640 * 350);
    // Because the request for page 2 is refused, the active page stays at 0, so the paint with 7
    // lands on page 0.
    setactivepage(2);  // EGAHI has two pages only
    EXPECT_EQ(machine::active_page(), 0);
    paint_screen(7);
    setactivepage(1);
    EXPECT_EQ(count(page(), 3), 640 * 350);
    // Clearing page 1 must leave page 0's 7s in place, as the last check confirms.
    cleardevice();
    EXPECT_EQ(count(page(), 0), 640 * 350);
    setactivepage(0);
    EXPECT_EQ(count(page(), 7), 640 * 350);
}

}  // namespace
