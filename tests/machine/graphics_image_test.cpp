// Images: their size, capture, the put operations, clipping, and the image allocator.
#include <vector>

#include "machine/graphics/image_memory.h"
#include "support/graphics_fixture.h"

namespace {

// A test pattern of many values over the whole screen.
void draw_pattern() {
    for (int16_t y = 0; y <= getmaxy(); ++y) {
        for (int16_t x = 0; x <= getmaxx(); ++x) {
            // Neighbouring pixels get varying values, so a misplaced or mis-sized image shows up
            // in the comparisons.
            putpixel(x, y, static_cast<int16_t>((x * 7 + y * 3) / 5));
        }
    }
}

// The image is taken through a buffer of exactly the size `imagesize` reports.
std::vector<uint8_t> capture(int16_t left, int16_t top, int16_t right, int16_t bottom) {
    // Filled with stray values first, so that every byte read back was written by getimage.
    std::vector<uint8_t> image(imagesize(left, top, right, bottom), 0xEE);
    getimage(left, top, right, bottom, image.data());
    return image;
}

TEST_F(GraphicsTest, ImageSizeIsTheByteCountGetImageWrites) {
    struct Case {
        int16_t left, top, right, bottom;
        uint32_t pixels;
    };
    // Reversed corners, as in (5, 3, 1, 1), still give 5 × 3. Rectangles reaching past the
    // top-left or bottom-right of the screen keep their full size, for example 16 × 10 and 31 ×
    // 21.
    const Case cases[] = {
        {0, 0, 0, 0, 1},          {10, 10, 168, 92, 159 * 83},   {5, 3, 1, 1, 5 * 3},
        {-10, -4, 5, 5, 16 * 10}, {630, 340, 660, 360, 31 * 21}, {1, 1, 159, 1, 159},
    };
    open(EGA, EGAHI);
    draw_pattern();
    // The header is the size of a 1 × 1 image minus its one pixel byte. The cases rely on one byte
    // per pixel after it.
    const uint32_t header = imagesize(0, 0, 0, 0) - 1;
    for (const Case& c : cases) {
        uint32_t size = imagesize(c.left, c.top, c.right, c.bottom);
        EXPECT_EQ(size, header + c.pixels);
        // Sixty-four guard bytes of 0xAB after the reported size catch any write beyond it.
        std::vector<uint8_t> buffer(size + 64, 0xAB);
        getimage(c.left, c.top, c.right, c.bottom, buffer.data());
        for (size_t i = size; i < buffer.size(); ++i) {
            ASSERT_EQ(buffer[i], 0xAB) << "written past the image at " << c.left << "," << c.top;
        }
    }
}

TEST_F(GraphicsTest, ImageSizeOfHugeRectanglesDoesNotOverflow) {
    open(EGA, EGAHI);
    const uint32_t header = imagesize(0, 0, 0, 0) - 1;
    EXPECT_EQ(imagesize(-32768, 0, 32767, 0), header + 65536u);
    // 65536 × 65535 = 4294901760, which still fits in 32 bits together with the header here.
    EXPECT_EQ(imagesize(-32768, -32768, 32767, 32766), header + 65536u * 65535u);
    // More than 32 bits can count: reported as 0, and getimage writes nothing.
    EXPECT_EQ(imagesize(-32768, -32768, 32767, 32767), 0u);
    uint8_t guard[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    getimage(-32768, -32768, 32767, 32767, guard);
    EXPECT_EQ(guard[0], 1);
    EXPECT_EQ(guard[7], 8);
}

TEST_F(GraphicsTest, XorPutTwiceRestoresTheScreen) {
    open(EGA, EGAHI);
    draw_pattern();
    std::vector<uint8_t> before = page();
    // The tile is 159 × 83 pixels.
    std::vector<uint8_t> tile = capture(100, 50, 258, 132);
    // The spots are on screen, clipped at the left, clipped at the right and bottom, and the
    // tile's own origin. EXPECT_NE needs the first XOR to change at least one pixel at each spot.
    for (auto [x, y] : {std::pair{300, 200}, {-40, 10}, {600, 300}, {100, 50}}) {
        putimage(static_cast<int16_t>(x), static_cast<int16_t>(y), tile.data(), XOR_PUT);
        EXPECT_NE(page(), before);
        putimage(static_cast<int16_t>(x), static_cast<int16_t>(y), tile.data(), XOR_PUT);
        EXPECT_EQ(page(), before) << x << "," << y;
    }
}

TEST_F(GraphicsTest, NotPutComplementsWithinThePixelDepthIgnoringTheScreen) {
    struct Case {
        int16_t driver, mode;
        int max_colour;
    };
    // EGAMONO is opened with mode 0; according to the mode table it has a maximum colour of 3 for
    // any mode number.
    const Case cases[] = {{EGA, EGAHI, 15}, {CGA, CGAC1, 3}, {CGA, CGAHI, 1}, {EGAMONO, 0, 3}};
    for (const Case& c : cases) {
        open(c.driver, c.mode);
        for (int16_t v = 0; v <= c.max_colour; ++v) {
            // Pixel x of row 0 holds value x, so the captured row has every value from 0 to the
            // maximum.
            putpixel(v, 0, v);
        }
        std::vector<uint8_t> row = capture(0, 0, static_cast<int16_t>(c.max_colour), 0);
        for (int16_t background : {0, c.max_colour}) {
            setfillstyle(SOLID_FILL, background);
            // Row 1 is set to the background first, so the result shows whether the screen took
            // part.
            bar(0, 1, 20, 1);
            putimage(0, 1, row.data(), NOT_PUT);
            for (int16_t v = 0; v <= c.max_colour; ++v) {
                // For example, EGA value 5 gives 10 and CGAHI value 1 gives 0, whatever the
                // background.
                EXPECT_EQ(getpixel(v, 1), c.max_colour - v)
                    << "driver " << c.driver << " value " << v << " over " << background;
            }
        }
        closegraph();
    }
}

TEST_F(GraphicsTest, PutOperationsCombinePixelValuesBitwise) {
    struct Case {
        int16_t op;
        int expected;
    };
    // Screen 10 (1010), image 6 (0110).
    const Case cases[] = {{COPY_PUT, 6}, {XOR_PUT, 12}, {OR_PUT, 14}, {AND_PUT, 2}, {NOT_PUT, 9}};
    open(VGA, VGAMED);
    putpixel(0, 0, 6);
    std::vector<uint8_t> image = capture(0, 0, 0, 0);
    for (const Case& c : cases) {
        // The screen is reset to 10 before each case so the operations do not build on one
        // another.
        putpixel(5, 5, 10);
        putimage(5, 5, image.data(), c.op);
        EXPECT_EQ(getpixel(5, 5), c.expected) << "op " << c.op;
    }
}

TEST_F(GraphicsTest, PutImageClipsAtEveryEdge) {
    constexpr int width = 20;
    constexpr int height = 10;
    open(EGA, EGAHI);
    for (int16_t y = 0; y < height; ++y) {
        for (int16_t x = 0; x < width; ++x) {
            // Values run from 1 to 15 and never 0, so image pixels differ from the cleared
            // background.
            putpixel(x, y, static_cast<int16_t>((x + 2 * y) % 15 + 1));
        }
    }
    std::vector<uint8_t> image = capture(0, 0, width - 1, height - 1);
    struct Place {
        int left, top;
    };
    // The cases clip at each edge and corner. {−19, −9} and {639, 349} leave exactly one pixel on
    // screen. {−20, 0}, {640, 0}, {0, −10} and {0, 350} sit just fully off screen. The last two
    // are the int16_t extremes.
    const Place places[] = {{-5, 100},  {630, 100}, {100, -3},   {100, 345},    {-5, -3},
                            {630, 345}, {-19, -9},  {639, 349},  {-20, 0},      {640, 0},
                            {0, -10},   {0, 350},   {-32768, 0}, {32767, 32767}};
    for (const Place& p : places) {
        cleardevice();
        putimage(static_cast<int16_t>(p.left), static_cast<int16_t>(p.top), image.data(), COPY_PUT);
        std::vector<uint8_t> pixels = page();
        int mismatches = 0;
        for (int y = 0; y < 350; ++y) {
            for (int x = 0; x < 640; ++x) {
                // These are the image coordinates of screen pixel (x, y); the pixel is inside when
                // both fall within the image.
                int ix = x - p.left;
                int iy = y - p.top;
                bool inside = ix >= 0 && ix < width && iy >= 0 && iy < height;
                int expected = inside ? (ix + 2 * iy) % 15 + 1 : 0;
                mismatches += at(pixels, x, y) != expected;
            }
        }
        EXPECT_EQ(mismatches, 0) << "put at " << p.left << "," << p.top;
    }
}

TEST_F(GraphicsTest, GetImagePartlyOffTheScreenKeepsItsFullSize) {
    open(EGA, EGAHI);
    paint_screen(7);
    // Only x 0..2 and y 0..1 are on screen. COPY_PUT writes every image pixel, so the 0 expected
    // at the off-screen positions is what `getimage` stored there.
    std::vector<uint8_t> corner = capture(-2, -3, 2, 1);  // 5 x 5, of which 3 x 2 on screen
    // x runs 637..641 and y 347..351, so 3 × 3 of the 5 × 5 pixels are on screen.
    std::vector<uint8_t> edge = capture(637, 347, 641, 351);
    cleardevice();
    putimage(100, 100, corner.data(), COPY_PUT);
    putimage(200, 100, edge.data(), COPY_PUT);
    std::vector<uint8_t> pixels = page();
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 5; ++x) {
            // The corner image's on-screen part lands at image x ≥ 2, y ≥ 3. The edge image's
            // lands at x < 3, y < 3.
            EXPECT_EQ(at(pixels, 100 + x, 100 + y), x >= 2 && y >= 3 ? 7 : 0) << x << "," << y;
            EXPECT_EQ(at(pixels, 200 + x, 100 + y), x < 3 && y < 3 ? 7 : 0) << x << "," << y;
        }
    }
    // 3 × 2 pixels from the corner plus 3 × 3 from the edge are 15 pixels of 7.
    EXPECT_EQ(count(pixels, 7), 3 * 2 + 3 * 3);
}

TEST_F(GraphicsTest, GetImageReadsTheActivePage) {
    open(VGA, VGAMED);
    setactivepage(1);
    paint_screen(12);
    // The capture happens while page 1 is active, so the 12s come from page 1.
    std::vector<uint8_t> image = capture(0, 0, 3, 3);
    setactivepage(0);
    putimage(10, 10, image.data(), COPY_PUT);
    // (13, 13) is image pixel (3, 3).
    EXPECT_EQ(getpixel(13, 13), 12);
}

TEST(ImageMemory, TheHookFailsAllocationsAndTheLiveCountFollowsThem) {
    // Releasing everything first makes the live count start from 0.
    machine::image_alloc_release_all();
    // `fail_after(1)` lets one more allocation through and fails the rest. Passing −1 turns
    // failing off.
    machine::image_alloc_fail_after(1);
    void* first = image_alloc(100);
    void* second = image_alloc(100);
    EXPECT_NE(first, nullptr);
    EXPECT_EQ(second, nullptr);
    EXPECT_EQ(image_alloc(1), nullptr);
    EXPECT_EQ(machine::image_alloc_live_count(), 1);

    machine::image_alloc_fail_after(-1);
    // A zero-byte request still gets a non-null block that counts as live.
    void* third = image_alloc(0);
    EXPECT_NE(third, nullptr);
    EXPECT_EQ(machine::image_alloc_live_count(), 2);
    image_free(first);
    image_free(first);  // a second release is ignored
    image_free(nullptr);
    EXPECT_EQ(machine::image_alloc_live_count(), 1);
    machine::image_alloc_release_all();
    EXPECT_EQ(machine::image_alloc_live_count(), 0);
}

}  // namespace
