// Colours: palettes of every colour kind, the background, and when the shown frame changes.
#include <array>

#include "machine/graphics/presentation.h"
#include "support/graphics_fixture.h"

namespace {

// Sixteen colours, each packed as 0xRRGGBB, that every default palette in the first test must
// equal entry for entry; entry 14, 0xFFFF55, is also what setbkcolor(14) puts into entry 0 further
// down.
constexpr std::array<uint32_t, 16> usual_colours{
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

// Reads one entry of the colour table the machine is showing, so the checks see the displayed
// result and not the palette the program asked for.
uint32_t rgb(int value) {
    return machine::visual_frame().rgb[value];
}

// Sums the red, green and blue bytes of a 0xRRGGBB colour, giving 0 to 765; for 0xFFFF55 that is
// 255 + 255 + 85 = 595. It is used only where an ordering of shades is checked, not exact colours.
int brightness(uint32_t colour) {
    return static_cast<int>((colour >> 16) + ((colour >> 8) & 0xFF) + (colour & 0xFF));
}

TEST_F(GraphicsTest, TheDefaultPaletteShowsTheSixteenUsualColours) {
    struct Case {
        int16_t driver, mode;
    };
    for (const Case& c : {Case{EGA, EGAHI}, {EGA, EGALO}, {EGA64, EGA64LO}, {VGA, VGAMED}}) {
        open(c.driver, c.mode);
        EXPECT_EQ(machine::visual_frame().rgb, usual_colours) << "driver " << c.driver;
        closegraph();
    }
}

TEST_F(GraphicsTest, PaletteValuesAreSixBitsOfRgbRgb) {
    struct Case {
        int16_t value;
        uint32_t colour;
        uint32_t colour_on_200_lines;
    };
    // Each case sets entry 3 and expects one colour on EGAHI and another on the 200-line EGALO.
    // Value 8 shows 0x000055 on EGAHI but 0x555555 on EGALO, while 65 shows 0x0000AA, the same as
    // usual_colours[1], because only the low six bits count.
    const Case cases[] = {
        {0, 0x000000, 0x000000},  {4, 0xAA0000, 0xAA0000},      {8, 0x000055, 0x555555},
        {20, 0xAA5500, 0xAA5500}, {33, 0x5500AA, 0x5500AA},     {63, 0xFFFFFF, 0xFFFFFF},
        {18, 0x00FF00, 0x00FF00}, {64 + 1, 0x0000AA, 0x0000AA},
    };
    for (int16_t mode : {EGAHI, EGALO}) {
        open(EGA, mode);
        for (const Case& c : cases) {
            setpalette(3, c.value);
            EXPECT_EQ(rgb(3), mode == EGAHI ? c.colour : c.colour_on_200_lines)
                << "value " << c.value << " mode " << mode;
        }
        closegraph();
    }
}

// setbkcolor copies the colour of the named entry into entry 0, so after changing entry 2 and
// choosing it, entry 0 matches entry 2 exactly. Entry 16 lies outside the sixteen and sets
// grError.
TEST_F(GraphicsTest, SetBkColorGivesEntryZeroTheValueOfTheChosenEntry) {
    open(EGA, EGAHI);
    setbkcolor(14);
    EXPECT_EQ(rgb(0), 0xFFFF55u);
    setpalette(2, 36);
    setbkcolor(2);
    EXPECT_EQ(rgb(0), rgb(2));
    setbkcolor(0);
    EXPECT_EQ(rgb(0), 0x000000u);
    setpalette(16, 1);  // no such entry
    EXPECT_EQ(graphresult(), grError);
}

// In these modes entry 0 starts black and entries 1 to 3 come from a fixed set chosen by the mode.
// Setting entry 0, or setting the background, changes only entry 0, and setgraphmode on the same
// mode puts it back to black.
TEST_F(GraphicsTest, FourColourModesShowTheirPaletteOverAChosenBackground) {
    struct Case {
        int16_t driver, mode;
        std::array<uint32_t, 3> colours;
    };
    const Case cases[] = {
        {CGA, CGAC0, {0x55FF55, 0xFF5555, 0xFFFF55}},
        {CGA, CGAC1, {0x55FFFF, 0xFF55FF, 0xFFFFFF}},
        {CGA, CGAC2, {0x00AA00, 0xAA0000, 0xAA5500}},
        {CGA, CGAC3, {0x00AAAA, 0xAA00AA, 0xAAAAAA}},
        {MCGA, MCGAC1, {0x55FFFF, 0xFF55FF, 0xFFFFFF}},
    };
    for (const Case& c : cases) {
        open(c.driver, c.mode);
        EXPECT_EQ(rgb(0), 0x000000u);
        for (int value = 1; value <= 3; ++value) {
            EXPECT_EQ(rgb(value), c.colours[value - 1]) << "mode " << c.mode << " value " << value;
        }
        setpalette(0, 1);
        EXPECT_EQ(rgb(0), 0x0000AAu);
        setbkcolor(4);
        EXPECT_EQ(rgb(0), 0xAA0000u);
        setgraphmode(c.mode);
        EXPECT_EQ(rgb(0), 0x000000u);
        closegraph();
    }
}

// The two-colour modes must show pure black and white. Hercules only has to light pixel value 1
// with some colour, and the monochrome EGA only has to grow strictly brighter over values 0 to 3.
TEST_F(GraphicsTest, TwoColourAndMonochromeModesShowBlackAndLitPixels) {
    struct Case {
        int16_t driver, mode;
    };
    for (const Case& c : {Case{CGA, CGAHI}, {MCGA, MCGAMED}, {MCGA, MCGAHI}}) {
        open(c.driver, c.mode);
        EXPECT_EQ(rgb(0), 0x000000u);
        EXPECT_EQ(rgb(1), 0xFFFFFFu);
        closegraph();
    }
    open(HERCMONO, HERCMONOHI);
    EXPECT_EQ(rgb(0), 0x000000u);
    EXPECT_GT(brightness(rgb(1)), 0);
    closegraph();
    // The monochrome EGA: shades of one phosphor, brighter with the value.
    open(EGAMONO, 0);
    EXPECT_EQ(rgb(0), 0x000000u);
    EXPECT_LT(brightness(rgb(0)), brightness(rgb(1)));
    EXPECT_LT(brightness(rgb(1)), brightness(rgb(2)));
    EXPECT_LT(brightness(rgb(2)), brightness(rgb(3)));
}

// changed() compares the frame's version with the value it stored at the previous check and then
// stores the new one, so each expectation covers only the calls since the last check. Reading a
// pixel or choosing a colour moves nothing, and neither does drawing on page 1 while page 0 is
// shown. Showing page 1, changing the palette, drawing on the shown page and resetting the mode
// each move it.
TEST_F(GraphicsTest, TheFrameVersionMovesWhenWhatIsShownChanges) {
    open(EGA, EGAHI);
    uint64_t version = machine::visual_frame().version;
    auto changed = [&version] {
        uint64_t now = machine::visual_frame().version;
        bool moved = now != version;
        version = now;
        return moved;
    };
    putpixel(1, 1, 3);
    EXPECT_TRUE(changed());
    getpixel(1, 1);
    setcolor(4);
    EXPECT_FALSE(changed());
    setactivepage(1);
    bar(0, 0, 100, 100);
    EXPECT_FALSE(changed()) << "a hidden page was drawn on";
    setvisualpage(1);
    EXPECT_TRUE(changed());
    EXPECT_EQ(machine::visual_frame().pixels, machine::page_pixels(1));
    setpalette(5, 7);
    EXPECT_TRUE(changed());
    line(0, 200, 50, 200);
    EXPECT_TRUE(changed());
    // Resetting the mode also makes page 0 the shown page again, which the pixel comparison after
    // it confirms.
    setgraphmode(EGAHI);
    EXPECT_TRUE(changed());
    EXPECT_EQ(machine::visual_frame().pixels, machine::page_pixels(0));
    closegraph();
    EXPECT_FALSE(machine::visual_frame().open);
}

}  // namespace
