// Finding tiles that look alike, by drawing the picture as the game does and comparing tiles.
// The grid lines overwrite each tile's top row and left column at the start of a game, so
// those are left out of the comparison.
#include "alike_tiles.h"

#include <cstdio>

#include "board/tile_grid.h"
#include "game/texts.h"
#include "grf_tool.h"
#include "headless_screen.h"
#include "in_directory.h"
#include "picture/renderer.h"
#include "machine/graphics/graphics.h"
#include "state/display_metrics.h"

// For each of the V, E and C displays the picture is drawn once, then cut into tiles at each grid
// size, and the tiles' pixels are compared byte for byte.
std::vector<AlikeTiles> find_alike_tiles(const std::string& path) {
    std::vector<AlikeTiles> found;
    for (char letter : {'V', 'E', 'C'}) {
        HeadlessScreen screen(letter);
        // A display that fails to open is skipped without an error, so the result covers only the
        // displays that opened.
        if (!screen.opened()) {
            continue;
        }
        {
            // The renderer opens the picture by its bare name, so the picture's directory is
            // entered only for the rendering; it is left again before the tiles are read.
            InDirectory directory(directory_of(path));
            if (!directory.entered()) {
                continue;
            }
            render_picture(maker_line, file_name_of(path).c_str(), display.outline_colour,
                           display.ink_colour, display.x_divisor,
                           static_cast<uint8_t>(display.y_divisor), display.colour_scheme);
        }
        for (int grid : {3, 4, 6, 7}) {
            // The board is reset before set_grid_size so that the tile width and height come from
            // a fresh board for each grid size.
            board.reset();
            set_grid_size(static_cast<int16_t>(grid));
            const int width = board.tile_width, height = board.tile_height;
            std::vector<std::vector<uint8_t>> tiles;
            for (int row = 0; row < grid; ++row) {
                for (int col = 0; col < grid; ++col) {
                    std::vector<uint8_t>& pixels = tiles.emplace_back();
                    // Each row and column starts one pixel in, which leaves out the line the grid
                    // draws over it. For example, a tile height of 10 on row 1 reads y from 11 to
                    // 19.
                    for (int y = row * height + 1; y < (row + 1) * height; ++y) {
                        for (int x = col * width + 1; x < (col + 1) * width; ++x) {
                            pixels.push_back(static_cast<uint8_t>(
                                getpixel(static_cast<int16_t>(x), static_cast<int16_t>(y))));
                        }
                    }
                }
            }
            // The tile size is multiplied by the display's divisors to give it in picture pixels,
            // the unit the marks of make are placed in.
            AlikeTiles alike{
                letter, grid, width * display.x_divisor, height * display.y_divisor, {}};
            std::vector<bool> grouped(tiles.size(), false);
            for (size_t a = 0; a < tiles.size(); ++a) {
                std::vector<int> group = {static_cast<int>(a)};
                for (size_t b = a + 1; b < tiles.size(); ++b) {
                    // A tile that already belongs to a group can neither start nor join another,
                    // so each tile is in at most one group, led by its lowest index. For example,
                    // equal tiles 0, 2 and 5 form the group {0,2,5}; when a reaches 2, that tile
                    // is skipped.
                    if (!grouped[b] && !grouped[a] && tiles[a] == tiles[b]) {
                        grouped[b] = true;
                        group.push_back(static_cast<int>(b));
                    }
                }
                // A tile that matches no other forms no group.
                if (group.size() > 1) {
                    alike.groups.push_back(group);
                }
            }
            if (!alike.groups.empty()) {
                found.push_back(alike);
            }
        }
        // The board is reset once more after the last grid so that no grid state carries over to
        // the next display or to the caller.
        board.reset();
    }
    return found;
}

std::string describe(const std::vector<AlikeTiles>& alike) {
    std::string text;
    char buffer[64];
    for (const AlikeTiles& grid : alike) {
        std::snprintf(buffer, sizeof buffer, "%c %dx%d:", grid.display_letter, grid.grid,
                      grid.grid);
        text += buffer;
        for (const std::vector<int>& group : grid.groups) {
            text += ' ';
            for (size_t i = 0; i < group.size(); ++i) {
                std::snprintf(buffer, sizeof buffer, "%s(%d,%d)", i == 0 ? "" : "=",
                              group[i] % grid.grid, group[i] / grid.grid);
                text += buffer;
            }
        }
        text += '\n';
    }
    return text;
}
