// Opening and closing graphics: detection, error codes and the reset of a mode switch.
#include "machine/graphics/presentation.h"
#include "support/graphics_fixture.h"

namespace {

TEST_F(GraphicsTest, EachFailureToOpenHasItsCodeAndGraphResultResetsIt) {
    struct Case {
        int16_t driver;
        int16_t mode;
        int16_t code;
    };
    const Case cases[] = {
        {ATT400, ATT400MED, grFileNotFound},
        {IBM8514, 0, grFileNotFound},
        {PC3270, 0, grFileNotFound},
        {11, 0, grInvalidDriver},
        {grNotDetected, 0, grNotDetected},
        {EGA, 2, grInvalidMode},
        {CGA, 5, grInvalidMode},
        {VGA, -1, grInvalidMode},
        {HERCMONO, 1, grInvalidMode},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "driver " << c.driver << " mode " << c.mode);
        int16_t driver = c.driver;
        int16_t mode = c.mode;
        // `initgraph` is given an empty path.
        initgraph(&driver, &mode, "");
        EXPECT_EQ(graphresult(), c.code);
        // `graphresult` reports the code once and then returns grOk.
        EXPECT_EQ(graphresult(), grOk);
        // A failed open must neither show a frame nor call the backend.
        EXPECT_FALSE(machine::visual_frame().open);
        EXPECT_EQ(backend.opened, 0);
    }
}

TEST_F(GraphicsTest, AFamilyThatWasNotLinkedIsADriverFileNotFound) {
    // After the reset, only the EGA/VGA family is registered.
    machine::reset_adapter();
    registerbgidriver(BuiltinDriver::ega_vga);
    for (int16_t driver : {CGA, MCGA, HERCMONO}) {
        int16_t mode = 0;
        initgraph(&driver, &mode, "");
        EXPECT_EQ(graphresult(), grFileNotFound);
    }
    // A driver from the registered family still opens.
    open(EGA64, EGA64LO);
}

TEST_F(GraphicsTest, WithoutADisplayOrItsWindowNoDriverOpens) {
    for (bool window_fails : {false, true}) {
        SCOPED_TRACE(window_fails ? "the window fails" : "no display");
        // The first pass has no display. The second has a display whose window fails to open.
        backend.set_display_available(window_fails);
        backend.set_window_fails(window_fails);
        int16_t driver = EGA;
        int16_t mode = EGAHI;
        initgraph(&driver, &mode, "");
        EXPECT_EQ(graphresult(), grNotDetected);
        // On failure, `initgraph` also writes grNotDetected back into the driver.
        EXPECT_EQ(driver, grNotDetected);
        EXPECT_FALSE(machine::visual_frame().open);
        EXPECT_EQ(getgraphmode(), grNoInitGraph);
    }
    // Both are restored so the final open can succeed.
    backend.set_window_fails(false);
    backend.set_display_available(true);
    open(EGA, EGAHI);
}

TEST_F(GraphicsTest, DetectionFindsVgaWhenADisplayCanOpenAndNothingOtherwise) {
    backend.set_display_available(false);
    int16_t driver = DETECT;
    int16_t mode = 0;
    detectgraph(&driver, &mode);
    EXPECT_EQ(driver, grNotDetected);
    EXPECT_EQ(graphresult(), grNotDetected);
    // `driver` is now grNotDetected, as left by `detectgraph`.
    initgraph(&driver, &mode, "");  // with the driver that detection gave
    EXPECT_EQ(graphresult(), grNotDetected);
    driver = DETECT;
    initgraph(&driver, &mode, "");
    EXPECT_EQ(graphresult(), grNotDetected);
    EXPECT_FALSE(machine::visual_frame().open);

    backend.set_display_available(true);
    driver = DETECT;
    // With DETECT the requested mode is overridden; detection gives VGA in VGAHI.
    mode = EGALO;
    initgraph(&driver, &mode, "");
    ASSERT_EQ(graphresult(), grOk);
    EXPECT_EQ(driver, VGA);
    EXPECT_EQ(mode, VGAHI);
    EXPECT_EQ(getgraphmode(), VGAHI);
    EXPECT_EQ(getmaxy(), 479);
}

TEST_F(GraphicsTest, TheBackendHearsOfOpeningSwitchingAndClosing) {
    open(EGA, EGAHI);
    EXPECT_EQ(backend.opened, 1);
    setgraphmode(EGALO);
    EXPECT_EQ(backend.opened, 2);
    // Mode 9 is not an EGA mode, so the backend is not opened again.
    setgraphmode(9);  // not a mode of this driver
    EXPECT_EQ(backend.opened, 2);
    closegraph();
    // The second `closegraph` does not reach the backend, so `closed` stays 1.
    closegraph();
    EXPECT_EQ(backend.closed, 1);
    EXPECT_FALSE(machine::visual_frame().open);
}

TEST_F(GraphicsTest, SetGraphModeSwitchesClearsAndResetsEverySetting) {
    open(EGA, EGAHI);
    setcolor(3);
    setfillstyle(EMPTY_FILL, 2);
    setlinestyle(DASHED_LINE, 0, NORM_WIDTH);
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 3);
    settextjustify(CENTER_TEXT, BOTTOM_TEXT);
    // Palette entry 1 is changed here; after the switch `rgb[1]` must be back to 0x0000AA.
    setpalette(1, 63);
    // Both pages are painted 9 so that the clearing done by the switch can be seen.
    for (int16_t page : {0, 1}) {
        setactivepage(page);
        paint_screen(9);
    }
    setvisualpage(1);

    setgraphmode(EGALO);
    ASSERT_EQ(graphresult(), grOk);
    EXPECT_EQ(getgraphmode(), EGALO);
    EXPECT_EQ(getmaxy(), 199);
    EXPECT_EQ(machine::active_page(), 0);
    EXPECT_EQ(machine::visual_page(), 0);
    // EGALO offers four pages; each must be fully 0, 640 × 200 pixels.
    for (int16_t page : {0, 1, 2, 3}) {
        setactivepage(page);
        EXPECT_EQ(count(this->page(), 0), 640 * 200) << "page " << page;
    }
    setactivepage(0);
    EXPECT_EQ(getcolor(), 15);
    FillSettings fill{};
    getfillsettings(&fill);
    EXPECT_EQ(fill.pattern, SOLID_FILL);
    EXPECT_EQ(fill.colour, 15);
    // A height of 8 shows the default font at its default size again.
    EXPECT_EQ(textheight("H"), 8);
    EXPECT_EQ(machine::visual_frame().rgb[1], 0x0000AAu);

    // A solid line, and text drawn from its top-left corner.
    line(0, 0, 39, 0);
    outtextxy(100, 100, "H");
    std::vector<uint8_t> pixels = page();
    for (int x = 0; x < 40; ++x) {
        EXPECT_EQ(at(pixels, x, 0), 15) << x;
    }
    int text_pixels = 0;
    // Row 0 holds the line and is skipped. Every other lit pixel must fall in the 8 × 8 cell from
    // (100, 100), showing that top-left justification is back.
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 640; ++x) {
            if (y > 0 && at(pixels, x, y) != 0) {
                EXPECT_TRUE(x >= 100 && x < 108 && y >= 100 && y < 108) << x << "," << y;
                ++text_pixels;
            }
        }
    }
    EXPECT_GT(text_pixels, 0);
}

TEST_F(GraphicsTest, SetGraphModeWithAModeTheDriverLacksChangesNothing) {
    open(CGA, CGAC3);
    setcolor(2);
    putpixel(10, 10, 1);
    // MCGAHI is not a CGA mode: the call fails and leaves the mode, colour and pixels as they
    // were.
    setgraphmode(MCGAHI);
    EXPECT_EQ(graphresult(), grInvalidMode);
    EXPECT_EQ(getgraphmode(), CGAC3);
    EXPECT_EQ(getmaxx(), 319);
    EXPECT_EQ(getcolor(), 2);
    EXPECT_EQ(getpixel(10, 10), 1);
}

TEST_F(GraphicsTest, SetGraphModeBeforeOpeningIsAnError) {
    setgraphmode(EGAHI);
    EXPECT_EQ(graphresult(), grNoInitGraph);
    EXPECT_FALSE(machine::visual_frame().open);
}

}  // namespace
