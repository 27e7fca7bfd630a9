// The regions of a picture reduced to palette entries: cleaning the map into regions that a
// player can see and a fill can reach on every display, the outline between them, and one
// seed deep inside each.
#pragma once

#include <cstdint>
#include <vector>

#include "picture/grf_writer.h"

struct LabelMap {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> labels;  // the palette entry of each pixel, row by row

    uint8_t& at(int x, int y) { return labels[static_cast<size_t>(y) * width + x]; }
    uint8_t at(int x, int y) const { return labels[static_cast<size_t>(y) * width + x]; }
};

struct CleanSettings {
    int smallest_region = 40;  // pixels; smaller regions join a neighbour
    int thinnest_part = 4;     // parts of a region narrower than this join their neighbours
};

// Smooths speckle, merges small regions into the neighbour they share most border with, and
// hands thin parts (too thin to survive halving for the low-resolution displays) to the
// regions around them.
void clean_labels(LabelMap& map, const CleanSettings& settings);

// Every pixel whose right or lower neighbour has another label is an outline pixel, and so
// are the edges of the area and its last rows from 336 on (the last row that 200-line
// displays draw), so that every region is closed on every display.
OutlineBitmap outline_between(const LabelMap& map);

struct PlacedRegion {
    int16_t x;
    int16_t y;
    uint8_t label;
    int32_t pixels;
};

// One seed for each region a flood fill sees (pixels off the outline, connected side by side),
// at the point farthest from the outline on the full screen and on the screens of halved
// width and height, so that it lands inside its region on every display. Regions where no
// such point exists join a neighbour first; `map` and `outline` are updated to match.
std::vector<PlacedRegion> place_seeds(LabelMap& map, OutlineBitmap& outline, int smallest_region);
