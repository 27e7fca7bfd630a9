// The tile grid: the geometry of every grid on four screen sizes, the grid-line images and
// the swap buffers of a game, and swaps on one page and onto page 1.
#include "board/tile_grid.h"

#include <gtest/gtest.h>

#include "board_test_support.h"
#include "machine/console.h"
#include "machine/graphics/image_memory.h"

namespace {

// Adds nothing to BoardTest; the tests here use its helpers such as open, new_game,
// lay_whole_board and page_copy.
class TileGridTest : public BoardTest {};

// The dashed line style, restarted at the first pixel: five on, three off.
bool dash_at(int i) {
    // For example, i = 0 to 4 are on, 5 to 7 are off, and i = 8 starts the next dash, so a
    // 159-pixel line ends on pixel 158, where 158 % 8 = 6 is off.
    return i % 8 < 5;
}

// Each case opens a display by its letter and then sets every grid size on that same display, so
// one set_grid_size call must replace all the geometry left by the one before.
TEST_F(TileGridTest, GeometryFollowsTheScreenSize) {
    struct Case {
        const char* letter;
        int max_x, max_y;
        int sizes[4][2];  // tile width and height for 3, 4, 6 and 7
    };
    const Case cases[] = {
        {"C", 319, 199, {{106, 61}, {79, 46}, {53, 30}, {45, 25}}},
        {"G", 639, 199, {{213, 61}, {159, 46}, {106, 30}, {91, 25}}},
        {"H", 639, 347, {{213, 111}, {159, 83}, {106, 55}, {91, 47}}},
        {"E", 639, 349, {{213, 111}, {159, 83}, {106, 55}, {91, 47}}},
    };
    // In the same order as the columns of each case's sizes, so sizes[i] belongs to grids[i].
    const int16_t grids[4] = {3, 4, 6, 7};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.letter);
        open(c.letter);
        ASSERT_EQ(display.screen_max_x, c.max_x);
        ASSERT_EQ(display.screen_max_y, c.max_y);
        for (int i = 0; i < 4; ++i) {
            int16_t n = grids[i];
            set_grid_size(n);
            EXPECT_EQ(board.grid_cols, n);
            EXPECT_EQ(board.grid_rows, n);
            EXPECT_EQ(board.piece_count, n * n);
            EXPECT_EQ(board.tile_width, c.sizes[i][0]) << n << " x " << n;
            // Worked bound for E at 4 x 4: 4 rows of 83 take 332 pixel rows, within 349 - 11 - 4 =
            // 334; for C at 7 x 7, 175 is within 199 - 11 - 7 = 181.
            EXPECT_EQ(board.tile_height, c.sizes[i][1]) << n << " x " << n;
            // At least one free row per grid row stays between the grid and the status line.
            EXPECT_LE(n * board.tile_height, c.max_y - 11 - n);
        }
        // The next case opens a new display, so this one is closed first.
        closegraph();
    }
}

// The screen is filled with 5 first, so any pixel that alloc_board_images draws or clears shows
// against it.
TEST_F(TileGridTest, GridLineImagesAreDashesMadeOnScreenAndErased) {
    open("E");
    set_grid_size(4);
    setfillstyle(SOLID_FILL, 5);
    bar(0, 0, 639, 349);
    // The fill is left in colour 0 here, so a fill colour of 15 afterwards can only come from
    // alloc_board_images.
    setfillstyle(EMPTY_FILL, 0);
    alloc_board_images();

    // The scratch lines leave their strips cleared to 0, and nothing else is touched.
    for (int x = 1; x <= board.tile_width; ++x) {
        ASSERT_EQ(getpixel(static_cast<int16_t>(x), 1), 0) << x;
    }
    for (int y = 1; y <= board.tile_height; ++y) {
        ASSERT_EQ(getpixel(1, static_cast<int16_t>(y)), 0) << y;
    }
    // The two cleared strips share the pixel (1, 1), so tile_width + tile_height - 1 pixels lose
    // colour 5; at 4 x 4 on E that is 159 + 83 - 1 = 241.
    EXPECT_EQ(count_colour(0, 0, 639, 349, 5),
              640 * 350 - board.tile_width - board.tile_height + 1);

    // Each image is the dashed line in the ink colour on 0, the dashes starting at its first
    // pixel.
    setactivepage(1);
    // The images are put on page 1 so page 0 keeps the strips checked above; the vertical one
    // starts at y = 10, below the horizontal one.
    putimage(0, 0, board.h_bar_image, COPY_PUT);
    putimage(0, 10, board.v_bar_image, COPY_PUT);
    for (int i = 0; i < board.tile_width; ++i) {
        ASSERT_EQ(getpixel(static_cast<int16_t>(i), 0), dash_at(i) ? 15 : 0) << i;
    }
    // The pixel just past the image is still 0, so the image is exactly one tile wide.
    EXPECT_EQ(getpixel(board.tile_width, 0), 0);
    for (int i = 0; i < board.tile_height; ++i) {
        ASSERT_EQ(getpixel(0, static_cast<int16_t>(10 + i)), dash_at(i) ? 15 : 0) << i;
    }
    EXPECT_EQ(getpixel(0, static_cast<int16_t>(10 + board.tile_height)), 0);
    setactivepage(0);

    // Left behind: a solid line and the empty fill in the ink colour.
    FillSettings fill{};
    getfillsettings(&fill);
    EXPECT_EQ(fill.pattern, EMPTY_FILL);
    EXPECT_EQ(fill.colour, 15);
    line(0, 300, 100, 300);
    // A line from x = 0 to 100 covers 101 pixels, so a count of 101 in colour 15 shows the style
    // is solid and the colour is the ink.
    EXPECT_EQ(count_colour(0, 300, 100, 300, 15), 101);
}

// The count before is whatever open allocated, and each game adds four images: two grid-line
// images and two swap buffers. The last 4 shows a size can be allocated again after its images are
// freed.
TEST_F(TileGridTest, ImagesAreReleasedAndTheirReferencesEmptied) {
    open("E");
    int before = machine::image_alloc_live_count();
    for (int16_t n : {3, 4, 6, 7, 4}) {
        set_grid_size(n);
        alloc_board_images();
        EXPECT_EQ(machine::image_alloc_live_count(), before + 4);
        EXPECT_EQ(board.game_cols, n);
        free_board_images();
        EXPECT_EQ(machine::image_alloc_live_count(), before);
        EXPECT_EQ(board.h_bar_image, nullptr);
        EXPECT_EQ(board.v_bar_image, nullptr);
        EXPECT_EQ(board.swap_buffer_a, nullptr);
        EXPECT_EQ(board.swap_buffer_b, nullptr);
    }
}

// Across successes = 0 to 3, each of the four allocations takes its turn as the one that fails.
TEST_F(TileGridTest, AnyFailedAllocationEndsTheRunOutOfMemory) {
    for (int successes = 0; successes < 4; ++successes) {
        SCOPED_TRACE(successes);
        open("E");
        set_grid_size(4);
        machine::image_alloc_fail_after(successes);
        testing::internal::CaptureStdout();
        int status = 0;
        try {
            alloc_board_images();
        } catch (const machine::ProgramExit& exit) {
            status = exit.status;
        }
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "OUT OF MEMORY ERROR\n\n");
        EXPECT_EQ(status, 1);
        // The exit leaves the allocation half done, so failures are switched off and every image
        // and board field is cleared before the next round opens a display.
        machine::image_alloc_fail_after(-1);
        machine::image_alloc_release_all();
        board.reset();
    }
}

TEST_F(TileGridTest, SwapWithItselfChangesNothing) {
    new_game("E", 4);
    lay_whole_board();
    Pixels before = page_copy(0);
    for (auto [col, row] : {std::pair{0, 0}, {3, 0}, {2, 1}, {3, 3}}) {
        swap_tiles(0, static_cast<int16_t>(col), static_cast<int16_t>(row),
                   static_cast<int16_t>(col), static_cast<int16_t>(row));
        // The board was laid whole, so every tile still shows its own piece.
        EXPECT_EQ(board.tile_grid[col][row].current, board.tile_grid[col][row].home);
    }
    EXPECT_EQ(page_copy(0), before);
}

TEST_F(TileGridTest, SwapTradesPixelsAndPieceNumbers) {
    new_game("E", 6);
    lay_whole_board();
    Pixels before = page_copy(0);
    // Copies taken before the swap keep the old rectangles and piece numbers to compare against.
    const Tile a = board.tile_grid[1][4];
    const Tile b = board.tile_grid[5][0];
    swap_tiles(0, 1, 4, 5, 0);
    Pixels after = page_copy(0);
    EXPECT_EQ(board.tile_grid[1][4].current, b.home);
    EXPECT_EQ(board.tile_grid[5][0].current, a.home);
    int moved = 0, elsewhere = 0;
    for (int y = 0; y <= display.screen_max_y; ++y) {
        for (int x = 0; x <= display.screen_max_x; ++x) {
            bool in_a = x >= a.left && x <= a.right && y >= a.top && y <= a.bottom;
            bool in_b = x >= b.left && x <= b.right && y >= b.top && y <= b.bottom;
            if (in_a) {
                // Tiles are all the same size, so each pixel of a's rectangle maps to the pixel at
                // the same offset inside b's rectangle of the picture before the swap.
                moved += pixel_at(after, x, y) !=
                         pixel_at(before, x - a.left + b.left, y - a.top + b.top);
            } else if (in_b) {
                moved += pixel_at(after, x, y) !=
                         pixel_at(before, x - b.left + a.left, y - b.top + a.top);
            } else {
                elsewhere += pixel_at(after, x, y) != pixel_at(before, x, y);
            }
        }
    }
    EXPECT_EQ(moved, 0);
    EXPECT_EQ(elsewhere, 0);
}

// Tiles start at every tile_width and tile_height, so the top row and left column of each tile are
// exactly the grid lines, checked here with dashes starting at each tile's own first pixel.
TEST_F(TileGridTest, GridLinesStayWholeAndTheRestStaysAfterManySwaps) {
    for (const char* letter : {"E", "C"}) {
        for (int16_t n : {3, 7}) {
            SCOPED_TRACE(std::string(letter) + " " + std::to_string(n));
            new_game(letter, n);
            lay_whole_board();
            Pixels laid = page_copy(0);
            swap_at_random(77, 500, n);
            Pixels after = page_copy(0);
            int broken = 0;
            for (int16_t row = 0; row < n; ++row) {
                for (int16_t col = 0; col < n; ++col) {
                    const Tile& t = board.tile_grid[col][row];
                    for (int i = 0; i < board.tile_width; ++i) {
                        broken += pixel_at(after, t.left + i, t.top) !=
                                  (dash_at(i) ? display.ink_colour : 0);
                    }
                    for (int i = 0; i < board.tile_height; ++i) {
                        broken += pixel_at(after, t.left, t.top + i) !=
                                  (dash_at(i) ? display.ink_colour : 0);
                    }
                }
            }
            EXPECT_EQ(broken, 0);
            // Everything right of the grid and below it, the status line included.
            EXPECT_EQ(differing(laid, after, grid_right() + 1, 0, display.screen_max_x,
                                display.screen_max_y),
                      0);
            EXPECT_EQ(differing(laid, after, 0, grid_bottom() + 1, display.screen_max_x,
                                display.screen_max_y),
                      0);
            free_board_images();
            closegraph();
        }
    }
}

// Page 1 is cleared first, so any pixel that the swap does not write there stays 0 and shows up in
// the comparison.
TEST_F(TileGridTest, SwapOntoPageOneReadsFromPageZeroAndWritesCrosswise) {
    new_game("E", 4);
    lay_whole_board();
    setactivepage(1);
    cleardevice();
    setactivepage(0);
    Pixels page_0 = page_copy(0);
    const Tile a = board.tile_grid[0][1];
    const Tile b = board.tile_grid[2][3];

    // With 1 as the first argument, the source is page 0 and the target page 1; page 0 must stay
    // as it was, and the active and visual pages must come back to 0.
    swap_tiles(1, 0, 1, 2, 3);
    EXPECT_EQ(board.tile_grid[0][1].current, b.home);
    EXPECT_EQ(board.tile_grid[2][3].current, a.home);
    EXPECT_EQ(page_copy(0), page_0);
    EXPECT_EQ(machine::active_page(), 0);
    EXPECT_EQ(machine::visual_page(), 0);
    Pixels page_1 = page_copy(1);
    int wrong = 0;
    for (int y = 0; y < board.tile_height; ++y) {
        for (int x = 0; x < board.tile_width; ++x) {
            // Crosswise: a's picture from page 0 lands in b's place on page 1, and b's picture
            // lands in a's place.
            wrong +=
                pixel_at(page_1, b.left + x, b.top + y) != pixel_at(page_0, a.left + x, a.top + y);
            wrong +=
                pixel_at(page_1, a.left + x, a.top + y) != pixel_at(page_0, b.left + x, b.top + y);
        }
    }
    EXPECT_EQ(wrong, 0);

    // A tile with itself is a copy to the same place, its piece number unchanged.
    const Tile c = board.tile_grid[3][0];
    swap_tiles(1, 3, 0, 3, 0);
    EXPECT_EQ(board.tile_grid[3][0].current, c.home);
    page_1 = page_copy(1);
    EXPECT_EQ(differing(page_1, page_0, c.left, c.top, c.right, c.bottom), 0);
    EXPECT_EQ(page_copy(0), page_0);
}

}  // namespace
