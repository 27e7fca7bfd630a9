// The mode table: every display the set-up can choose opens with its size, colours and pages.
#include <set>
#include <utility>

#include "machine/graphics/modes.h"
#include "support/graphics_fixture.h"

namespace {

using machine::ColourKind;

// Pages a mode offers, counted by the pages setactivepage accepts.
int pages_accepted() {
    // Requests pages 0..7 and counts only those after which `active_page` reports the requested
    // page. It returns to page 0 so later drawing goes to the first page.
    int pages = 0;
    for (int16_t page = 0; page < 8; ++page) {
        setactivepage(page);
        pages += machine::active_page() == page;
    }
    setactivepage(0);
    return pages;
}

TEST_F(GraphicsTest, EveryDisplayOfTheSetUpOpensWithItsSizeColoursAndPages) {
    struct Case {
        int16_t driver;
        int16_t mode;
        int16_t max_x;
        int16_t max_y;
        int16_t max_colour;
        int pages;
        ColourKind kind;
    };
    const Case cases[] = {
        {CGA, CGAC3, 319, 199, 3, 1, ColourKind::cga_four},
        {CGA, CGAHI, 639, 199, 1, 1, ColourKind::two_colour},
        {EGA, EGAHI, 639, 349, 15, 2, ColourKind::ega_palette},
        {EGA, EGALO, 639, 199, 15, 4, ColourKind::ega_200_line},
        {HERCMONO, HERCMONOHI, 719, 347, 1, 2, ColourKind::monochrome},
        {EGA64, EGA64LO, 639, 199, 15, 1, ColourKind::ega_200_line},
        {EGA64, EGA64HI, 639, 349, 3, 1, ColourKind::ega_palette},
        {MCGA, MCGAMED, 639, 199, 1, 1, ColourKind::two_colour},
        {MCGA, MCGAHI, 639, 479, 1, 1, ColourKind::two_colour},
        {MCGA, MCGAC0, 319, 199, 3, 1, ColourKind::cga_four},
        {EGAMONO, 0, 639, 349, 3, 1, ColourKind::monochrome},  // whatever mode number
        {EGAMONO, 7, 639, 349, 3, 1, ColourKind::monochrome},
        {VGA, VGALO, 639, 199, 15, 2, ColourKind::ega_200_line},
        {VGA, VGAMED, 639, 349, 15, 2, ColourKind::ega_palette},
        {VGA, VGAHI, 639, 479, 15, 1, ColourKind::ega_palette},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "driver " << c.driver << " mode " << c.mode);
        open(c.driver, c.mode);
        EXPECT_EQ(getmaxx(), c.max_x);
        EXPECT_EQ(getmaxy(), c.max_y);
        EXPECT_EQ(getmaxcolor(), c.max_colour);
        // Pages are counted through `setactivepage`, which checks what the mode accepts as well as
        // what it declares.
        EXPECT_EQ(pages_accepted(), c.pages);
        EXPECT_EQ(machine::adapter.mode->kind, c.kind);
        closegraph();
    }
}

TEST(ModeTable, AttRowsExistThoughTheirDriverIsNotBuiltIn) {
    struct Case {
        int16_t mode;
        int16_t width;
        int16_t height;
        int16_t max_colour;
    };
    const Case cases[] = {{ATT400C0, 320, 200, 3},
                          {ATT400C3, 320, 200, 3},
                          {ATT400MED, 640, 200, 1},
                          {ATT400HI, 640, 400, 1}};
    for (const Case& c : cases) {
        // ATT400 rows are looked up directly, because opening that driver fails with
        // grFileNotFound.
        const machine::ModeRow* row = machine::find_mode(ATT400, c.mode);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->width, c.width);
        EXPECT_EQ(row->height, c.height);
        EXPECT_EQ(row->max_colour, c.max_colour);
    }
}

TEST(ModeTable, RowsAreUniqueAndColourCountsArePowersOfTwo) {
    std::set<std::pair<int16_t, int16_t>> seen;
    for (const machine::ModeRow& row : machine::mode_table()) {
        // `insert` returns false in `.second` when the (driver, mode) pair was already seen.
        EXPECT_TRUE(seen.insert({row.driver, row.mode}).second)
            << "driver " << row.driver << " mode " << row.mode;
        // The max colour doubles as the pixel mask of XOR, NOT and friends.
        EXPECT_EQ(row.max_colour & (row.max_colour + 1), 0);
        EXPECT_GE(row.pages, 1);
        // The page count must lie between 1 and `machine::max_pages`.
        EXPECT_LE(row.pages, machine::max_pages);
        if (row.kind == ColourKind::cga_four) {
            EXPECT_EQ(row.cga_palette, row.mode);  // C0..C3 are modes 0..3
        }
    }
    // Pairs missing from the table, such as CGA mode 5 or any IBM8514 mode, give nullptr.
    EXPECT_EQ(machine::find_mode(CGA, 5), nullptr);
    EXPECT_EQ(machine::find_mode(IBM8514, 0), nullptr);
}

}  // namespace
