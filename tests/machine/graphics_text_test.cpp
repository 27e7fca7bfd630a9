// Text in the built-in font: measuring, justification, scaling and clipping.
#include <set>
#include <string>

#include "machine/graphics/font.h"
#include "support/graphics_fixture.h"

namespace {

// What text drawn with the given justification leaves on a cleared page.
std::vector<uint8_t> drawn(int16_t horizontal, int16_t vertical, int16_t x, int16_t y,
                           const char* text) {
    // Clearing first keeps earlier text out of the result. The justification set here stays in
    // force after the call, so later drawing depends on the last call.
    cleardevice();
    settextjustify(horizontal, vertical);
    outtextxy(x, y, text);
    return GraphicsTest::page();
}

// Codes 33 to 126 must each have a non-blank glyph that differs from all the others, which the set
// insertion checks. Space, control codes, 127 and the high codes listed must give the all-blank
// glyph.
TEST(Font, EveryPrintableCharacterHasAGlyphOfItsOwn) {
    std::set<machine::Glyph> seen;
    for (int c = 33; c <= 126; ++c) {
        const machine::Glyph& g = machine::glyph(static_cast<unsigned char>(c));
        EXPECT_NE(g, machine::Glyph{}) << "blank glyph for '" << static_cast<char>(c) << "'";
        EXPECT_TRUE(seen.insert(g).second) << "'" << static_cast<char>(c) << "' repeats a glyph";
    }
    for (int c : {0, 10, 31, 32, 127, 200, 255}) {
        EXPECT_EQ(machine::glyph(static_cast<unsigned char>(c)), machine::Glyph{}) << c;
    }
}

// Each character is an 8 by 8 cell scaled by the size, so "VORLAN" at size 2 is 6 × 8 × 2 = 96
// pixels wide and 16 high. The empty string is 0 wide.
TEST_F(GraphicsTest, TextWidthAndHeightAreEightPixelsACharacterTimesTheSize) {
    open(EGA, EGAHI);
    for (int16_t size : {1, 2, 4}) {
        settextstyle(DEFAULT_FONT, HORIZ_DIR, size);
        EXPECT_EQ(textwidth("VORLAN"), 48 * size);
        EXPECT_EQ(textwidth("W"), 8 * size);
        EXPECT_EQ(textwidth(""), 0);
        EXPECT_EQ(textheight("H"), 8 * size);
    }
}

// Text justified at (320, 175) must equal left-top text drawn at the corner that the justification
// implies. At size 2 the 11 characters give w = 176 and h = 16, so text centred both ways has its
// corner at (320 − 88, 175 − 8) = (232, 167).
TEST_F(GraphicsTest, JustificationMovesTheTextByItsWidthAndHeight) {
    open(EGA, EGAHI);
    const int16_t x = 320;
    const int16_t y = 175;
    for (int16_t size : {1, 2, 4}) {
        settextstyle(DEFAULT_FONT, HORIZ_DIR, size);
        const char* text = " PC  VORLAN";
        int w = textwidth(text);
        int h = textheight(text);
        for (int16_t horizontal : {LEFT_TEXT, CENTER_TEXT, RIGHT_TEXT}) {
            for (int16_t vertical : {BOTTOM_TEXT, CENTER_TEXT, TOP_TEXT}) {
                int left = x - (horizontal == LEFT_TEXT     ? 0
                                : horizontal == CENTER_TEXT ? w / 2
                                                            : w);
                int top = y - (vertical == TOP_TEXT ? 0 : vertical == CENTER_TEXT ? h / 2 : h);
                std::vector<uint8_t> justified = drawn(horizontal, vertical, x, y, text);
                std::vector<uint8_t> placed = drawn(LEFT_TEXT, TOP_TEXT, static_cast<int16_t>(left),
                                                    static_cast<int16_t>(top), text);
                EXPECT_EQ(justified, placed)
                    << "size " << size << " justify " << horizontal << "," << vertical;
                // Every pixel lies inside the text's box.
                int outside = 0;
                // Scans the whole 640 by 350 page of EGAHI for lit pixels outside the box that
                // starts at the computed corner and is w wide and h high.
                for (int py = 0; py < 350; ++py) {
                    for (int px = 0; px < 640; ++px) {
                        bool inside = px >= left && px < left + w && py >= top && py < top + h;
                        outside += !inside && at(placed, px, py) != 0;
                    }
                }
                EXPECT_EQ(outside, 0);
                // No colour was chosen, so the text must show in 15. This also keeps the box check
                // from passing on an empty page.
                EXPECT_GT(count(placed, 15), 0);
            }
        }
    }
}

// The 95 printable characters are split into 80 and 15 because 80 cells of 8 pixels fill the
// 640-pixel row exactly. Afterwards every pixel must be the painted 5 or the drawing colour 9, so
// gaps in the glyphs keep the background, and the number of 9s must equal the set bits in all
// those glyph rows.
TEST_F(GraphicsTest, TextDrawsOnlyGlyphPixelsInTheDrawingColour) {
    open(EGA, EGAHI);
    paint_screen(5);
    setcolor(9);
    std::string printable;
    for (char c = 32; c < 127; ++c) {
        printable += c;
    }
    outtextxy(0, 10, printable.substr(0, 80).c_str());
    outtextxy(0, 20, printable.substr(80).c_str());
    std::vector<uint8_t> pixels = page();
    EXPECT_EQ(count(pixels, 5) + count(pixels, 9), 640 * 350);
    int glyph_pixels = 0;
    for (unsigned char c = 32; c < 127; ++c) {
        for (uint8_t row : machine::glyph(c)) {
            // __builtin_popcount is the GCC and Clang builtin that counts the set bits of a row.
            glyph_pixels += __builtin_popcount(row);
        }
    }
    EXPECT_EQ(count(pixels, 9), glyph_pixels);
}

TEST_F(GraphicsTest, LargerSizesTurnEachGlyphPixelIntoASquare) {
    open(EGA, EGAHI);
    outtextxy(0, 0, "R&q");
    std::vector<uint8_t> small = page();
    for (int16_t size : {2, 3, 4}) {
        cleardevice();
        settextstyle(DEFAULT_FONT, HORIZ_DIR, size);
        outtextxy(0, 0, "R&q");
        std::vector<uint8_t> large = page();
        int mismatches = 0;
        for (int y = 0; y < 8 * size; ++y) {
            for (int x = 0; x < 24 * size; ++x) {
                // Large pixel (x, y) must match small pixel (x / size, y / size); at size 3, (7,
                // 5) is compared with (2, 1).
                mismatches += at(large, x, y) != at(small, x / size, y / size);
            }
        }
        EXPECT_EQ(mismatches, 0) << "size " << size;
        // Each lit glyph pixel becomes a size × size square, so the lit count grows by size
        // squared.
        EXPECT_EQ(count(large, 15), count(small, 15) * size * size);
    }
}

TEST_F(GraphicsTest, ACharacterWhoseCellIsNotWhollyOnTheScreenIsLeftOut) {
    struct Case {
        int16_t x, y;
        const char* text;
        int16_t expected_x, expected_y;
        const char* expected_text;  // what is left on the screen
    };
    // Cells are 8 by 8 on a 640 by 350 page. At x = −4 the A spans −4 to 3 and is dropped while B
    // at 4 stays. At 628 the B would reach column 643 and is dropped, and at 624 C and D end on
    // column 639 and both stay. At y = 343 the rows would reach 350, past the last row 349, so
    // nothing is drawn, while 342 just fits.
    const Case cases[] = {
        {-4, 100, "AB", 4, 100, "B"},     {-8, 100, "AB", 0, 100, "B"},
        {628, 100, "AB", 628, 100, "A"},  {624, 100, "CD", 624, 100, "CD"},
        {100, -1, "AB", 0, 0, ""},        {100, 343, "AB", 0, 0, ""},
        {100, 342, "AB", 100, 342, "AB"}, {-32768, -32768, "AB", 0, 0, ""},
    };
    open(EGA, EGAHI);
    for (const Case& c : cases) {
        std::vector<uint8_t> clipped = drawn(LEFT_TEXT, TOP_TEXT, c.x, c.y, c.text);
        std::vector<uint8_t> expected =
            drawn(LEFT_TEXT, TOP_TEXT, c.expected_x, c.expected_y, c.expected_text);
        EXPECT_EQ(clipped, expected) << c.text << " at " << c.x << "," << c.y;
    }
}

// Horizontal "AB" covers 16 by 8 pixels from the origin. The vertical text must light the same
// pixels turned a quarter, with the same number lit.
TEST_F(GraphicsTest, VerticalTextRunsUpwardsWithTurnedGlyphs) {
    open(EGA, EGAHI);
    outtextxy(0, 0, "AB");
    std::vector<uint8_t> across = page();
    cleardevice();
    settextstyle(DEFAULT_FONT, VERT_DIR, 1);
    settextjustify(LEFT_TEXT, BOTTOM_TEXT);
    outtextxy(100, 200, "AB");  // the text ends at row 199, its first character at the bottom
    std::vector<uint8_t> up = page();
    int mismatches = 0;
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 16; ++x) {
            // A quarter turn anticlockwise: (x, y) goes to (y, -x) from the bottom-left.
            mismatches += at(across, x, y) != at(up, 100 + y, 199 - x);
        }
    }
    EXPECT_EQ(mismatches, 0);
    EXPECT_EQ(count(up, 15), count(across, 15));
}

}  // namespace
