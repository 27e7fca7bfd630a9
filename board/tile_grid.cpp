// The tile grid: its geometry, the four image buffers of a game, and swapping two tiles.
#include "board/tile_grid.h"

#include <initializer_list>

#include "machine/graphics/graphics.h"
#include "machine/graphics/image_memory.h"
#include "state/display_metrics.h"
#include "state/game_state.h"

Board board;

void Board::reset() {
    *this = Board{};
}

namespace {

void* alloc_or_die(uint32_t bytes) {
    void* image = image_alloc(bytes);
    if (image == nullptr) {
        fatal_error(1);
    }
    return image;
}

// Draws a dashed line from (1, 1) to (right, bottom) on a cleared strip, keeps it as an image
// and XORs it away again, so the corner is left at pixel value 0.
void* capture_dashed_line(int16_t right, int16_t bottom) {
    void* image = alloc_or_die(imagesize(1, 1, right, bottom));
    bar(1, 1, right, bottom);
    line(1, 1, right, bottom);
    getimage(1, 1, right, bottom, image);
    putimage(1, 1, image, XOR_PUT);
    return image;
}

}  // namespace

void set_grid_size(int16_t n) {
    board.grid_cols = n;
    board.grid_rows = n;
    board.piece_count = static_cast<int16_t>(board.grid_cols * board.grid_rows);
    board.tile_width = static_cast<int16_t>(display.screen_max_x / board.grid_cols);
    // Leaves at least grid_rows free rows of the picture area below the grid.
    board.tile_height = static_cast<int16_t>((display.screen_max_y - 11) / board.grid_rows - 1);
}

void alloc_board_images() {
    // The fill in force is the empty one here, so each bar clears its strip to 0.
    setlinestyle(DASHED_LINE, 0, NORM_WIDTH);
    board.h_bar_image = capture_dashed_line(board.tile_width, 1);
    board.v_bar_image = capture_dashed_line(1, board.tile_height);
    uint32_t tile_bytes = imagesize(0, 0, static_cast<int16_t>(board.tile_width - 1),
                                    static_cast<int16_t>(board.tile_height - 1));
    board.swap_buffer_a = alloc_or_die(tile_bytes);
    board.swap_buffer_b = alloc_or_die(tile_bytes);
    setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
    setfillstyle(EMPTY_FILL, display.ink_colour);
    board.game_cols = board.grid_cols;
    board.game_rows = board.grid_rows;
    board.game_tile_width = board.tile_width;
    board.game_tile_height = board.tile_height;
}

void free_board_images() {
    for (void** image :
         {&board.h_bar_image, &board.v_bar_image, &board.swap_buffer_a, &board.swap_buffer_b}) {
        image_free(*image);
        *image = nullptr;
    }
    board.game_cols = 0;
    board.game_rows = 0;
    board.game_tile_width = 0;
    board.game_tile_height = 0;
}

void swap_tiles(uint8_t copy_to_page_1, int16_t col_a, int16_t row_a, int16_t col_b,
                int16_t row_b) {
    Tile& a = board.tile_grid[col_a][row_a];
    Tile& b = board.tile_grid[col_b][row_b];
    int16_t current = a.current;
    a.current = b.current;
    b.current = current;
    bool to_page_1 = copy_to_page_1 == 1;
    if (to_page_1) {
        setvisualpage(1);
        setactivepage(0);
    }
    // Both tiles are read before either is written.
    getimage(a.left, a.top, a.right, a.bottom, board.swap_buffer_a);
    getimage(b.left, b.top, b.right, b.bottom, board.swap_buffer_b);
    if (to_page_1) {
        setactivepage(1);
    }
    putimage(b.left, b.top, board.swap_buffer_a, COPY_PUT);
    putimage(a.left, a.top, board.swap_buffer_b, COPY_PUT);
    if (to_page_1) {
        setactivepage(0);
        setvisualpage(0);
    }
}
