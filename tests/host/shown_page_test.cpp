// What the window showed last: only rows whose pixels differ count as changed.
#include "host/shown_page.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using host::ShownPage;

constexpr int width = 8;
constexpr int height = 5;

TEST(ShownPage, ListsTheRowsWhosePixelsDiffer) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> writes;  // x, y set to 9
        std::vector<int> expected;
    };
    const Case cases[] = {
        {"nothing written", {}, {}},
        {"first pixel", {{0, 0}}, {0}},
        {"last pixel", {{width - 1, height - 1}}, {height - 1}},
        {"two in one row", {{1, 2}, {6, 2}}, {2}},
        {"rows apart", {{3, 1}, {3, 3}}, {1, 3}},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> page(width * height, 4);
        ShownPage shown;
        std::vector<int> changed;
        // The first take has nothing to compare with, so it returns false.
        ASSERT_FALSE(shown.take(page.data(), width, height, changed)) << c.what;
        for (auto [x, y] : c.writes) {
            page[y * width + x] = 9;
        }
        // True now that there is a page to compare with, listing each row that differs once in
        // ascending order.
        ASSERT_TRUE(shown.take(page.data(), width, height, changed)) << c.what;
        EXPECT_EQ(changed, c.expected) << c.what;
        // What was taken is what is shown now: the same pixels again change nothing.
        ASSERT_TRUE(shown.take(page.data(), width, height, changed)) << c.what;
        EXPECT_TRUE(changed.empty()) << c.what;
    }
}

TEST(ShownPage, AnotherSizeOrForgettingComparesWithNothing) {
    std::vector<uint8_t> page(width * height, 1);
    ShownPage shown;
    std::vector<int> changed;
    shown.take(page.data(), width, height, changed);
    // 5 x 8 has the same pixel count but another shape, so it compares with nothing; the take
    // after it compares again.
    EXPECT_FALSE(shown.take(page.data(), height, width, changed));
    EXPECT_TRUE(shown.take(page.data(), height, width, changed));
    // After forget, the next take has nothing to compare with, even at the same size.
    shown.forget();
    EXPECT_FALSE(shown.take(page.data(), height, width, changed));
}

}  // namespace
