// Tiles of a picture that look alike on a display: a player cannot tell them apart, so the
// picture would look whole while the game still counts them as out of place.
#pragma once

#include <string>
#include <vector>

struct AlikeTiles {
    char display_letter;
    int grid;                     // tiles across and down
    int tile_width, tile_height;  // in picture pixels
    // Sets of tiles that all look alike, each tile as column + row * grid.
    std::vector<std::vector<int>> groups;
};

// The alike tiles of the picture file at `path` on the V, E and C displays at grid sizes
// 3, 4, 6 and 7; only grids where some are alike are listed.
std::vector<AlikeTiles> find_alike_tiles(const std::string& path);

// "V 6x6: (1,2)=(3,2) (0,0)=(5,0)=(5,1)" for each, one line each.
std::string describe(const std::vector<AlikeTiles>& alike);
