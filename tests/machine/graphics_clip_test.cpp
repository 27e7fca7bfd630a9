// Wild coordinates: no operation on one page ever writes into the page beside it.
#include <algorithm>
#include <random>
#include <vector>

#include "support/graphics_fixture.h"

namespace {

// Coordinates near the edges and the ends of the 16-bit range, where clipping goes wrong.
int16_t wild(std::mt19937& random, int limit) {
    // The four branches give the fixed picks near zero and the bottom of the range, values within
    // 8 of the far edge (632 to 647 when limit is 640), the top three values of the range, and
    // ordinary values from 20 before the screen to 20 past its edge.
    const int16_t picks[] = {-32768, -32767, -1000, -9, -1, 0, 1, 7};
    switch (random() % 4) {
        case 0:
            return picks[random() % 8];
        case 1:
            return static_cast<int16_t>(limit - 8 + static_cast<int>(random() % 16));
        case 2:
            return static_cast<int16_t>(32767 - static_cast<int>(random() % 3));
        default:
            return static_cast<int16_t>(static_cast<int>(random() % (limit + 40)) - 20);
    }
}

// Runs 3000 random operations at wild coordinates on the active page. They cover lines of every
// style and both widths, rectangles, bars, pixels, flood fills with a pattern, putimage with
// operations 0 to 4, scaled text with each justification, and getimage.
void draw_wildly(std::mt19937& random, const std::vector<uint8_t>& image) {
    auto x = [&] { return wild(random, 640); };
    auto y = [&] { return wild(random, 350); };
    const uint8_t pattern[8] = {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81};
    for (int i = 0; i < 3000; ++i) {
        setcolor(static_cast<int16_t>(random() % 16));
        switch (random() % 8) {
            case 0:
                setlinestyle(static_cast<int16_t>(random() % 5), 0x5A5A,
                             random() % 2 ? NORM_WIDTH : THICK_WIDTH);
                line(x(), y(), x(), y());
                break;
            case 1:
                rectangle(x(), y(), x(), y());
                break;
            case 2:
                setfillstyle(static_cast<int16_t>(random() % 2), 9);
                bar(x(), y(), x(), y());
                break;
            case 3:
                putpixel(x(), y(), 14);
                break;
            case 4:
                setfillpattern(pattern, static_cast<int16_t>(random() % 16));
                floodfill(x(), y(), static_cast<int16_t>(random() % 16));
                break;
            case 5:
                putimage(x(), y(), image.data(), static_cast<int16_t>(random() % 5));
                break;
            case 6: {
                settextstyle(DEFAULT_FONT, static_cast<int16_t>(random() % 2),
                             static_cast<int16_t>(1 + random() % 10));
                settextjustify(static_cast<int16_t>(random() % 3),
                               static_cast<int16_t>(random() % 3));
                outtextxy(x(), y(), "WILD TEXT");
                break;
            }
            default: {
                int16_t left = x();
                int16_t top = y();
                // The far corner is capped at 32767 so that adding 40 or 30 near the top of the
                // range cannot wrap when narrowed to int16_t. The buffer is sized by imagesize for
                // the same rectangle that getimage then copies.
                int16_t right = static_cast<int16_t>(std::min(left + 40, 32767));
                int16_t bottom = static_cast<int16_t>(std::min(top + 30, 32767));
                std::vector<uint8_t> copy(imagesize(left, top, right, bottom));
                getimage(left, top, right, bottom, copy.data());
                break;
            }
        }
    }
}

TEST_F(GraphicsTest, NoOperationWritesOutsideTheActivePage) {
    open(EGA, EGAHI);
    std::mt19937 random(1994);
    // Each page is drawn on in turn while the other holds a known pattern, so stray writes in
    // either direction are caught.
    for (int16_t page : {0, 1}) {
        int16_t other = static_cast<int16_t>(1 - page);
        setactivepage(other);
        for (int16_t y = 0; y < 350; ++y) {
            for (int16_t x = 0; x < 640; ++x) {
                // Neighbouring x values always differ in their lowest bit, so (x ^ y) & 15 gives
                // each pixel a colour unlike the one beside it. A stray write in almost any colour
                // therefore changes something.
                putpixel(x, y, static_cast<int16_t>((x ^ y) & 15));
            }
        }
        // The snapshot is taken while the other page is active, because page() reads the active
        // page. The check at the end switches back to it for the same reason.
        std::vector<uint8_t> untouched = GraphicsTest::page();
        std::vector<uint8_t> image(imagesize(0, 0, 99, 59));
        // The 100 by 60 image comes from the patterned page, so the putimage calls have real
        // content to write.
        getimage(0, 0, 99, 59, image.data());

        setactivepage(page);
        // One generator runs on across both passes, so the second page gets a different sequence
        // of operations from the first.
        draw_wildly(random, image);
        setactivepage(other);
        EXPECT_EQ(GraphicsTest::page(), untouched) << "drawing on page " << page;
    }
}

}  // namespace
