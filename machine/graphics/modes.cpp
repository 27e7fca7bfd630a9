// The table of every display mode the adapter offers.
#include "machine/graphics/modes.h"

#include <array>

#include "machine/graphics/graphics.h"

namespace machine {
namespace {

using enum ColourKind;

// driver, mode, width, height, max colour, pages, colour kind, CGA palette
constexpr std::array<ModeRow, 26> modes{{
    {CGA, CGAC0, 320, 200, 3, 1, cga_four, 0},
    {CGA, CGAC1, 320, 200, 3, 1, cga_four, 1},
    {CGA, CGAC2, 320, 200, 3, 1, cga_four, 2},
    {CGA, CGAC3, 320, 200, 3, 1, cga_four, 3},
    {CGA, CGAHI, 640, 200, 1, 1, two_colour, 0},
    {MCGA, MCGAC0, 320, 200, 3, 1, cga_four, 0},
    {MCGA, MCGAC1, 320, 200, 3, 1, cga_four, 1},
    {MCGA, MCGAC2, 320, 200, 3, 1, cga_four, 2},
    {MCGA, MCGAC3, 320, 200, 3, 1, cga_four, 3},
    {MCGA, MCGAMED, 640, 200, 1, 1, two_colour, 0},
    {MCGA, MCGAHI, 640, 480, 1, 1, two_colour, 0},
    {EGA, EGALO, 640, 200, 15, 4, ega_200_line, 0},
    {EGA, EGAHI, 640, 350, 15, 2, ega_palette, 0},
    {EGA64, EGA64LO, 640, 200, 15, 1, ega_200_line, 0},
    {EGA64, EGA64HI, 640, 350, 3, 1, ega_palette, 0},
    {EGAMONO, EGAMONOHI, 640, 350, 3, 1, monochrome, 0},
    {HERCMONO, HERCMONOHI, 720, 348, 1, 2, monochrome, 0},
    {ATT400, ATT400C0, 320, 200, 3, 1, cga_four, 0},
    {ATT400, ATT400C1, 320, 200, 3, 1, cga_four, 1},
    {ATT400, ATT400C2, 320, 200, 3, 1, cga_four, 2},
    {ATT400, ATT400C3, 320, 200, 3, 1, cga_four, 3},
    {ATT400, ATT400MED, 640, 200, 1, 1, two_colour, 0},
    {ATT400, ATT400HI, 640, 400, 1, 1, two_colour, 0},
    {VGA, VGALO, 640, 200, 15, 2, ega_200_line, 0},
    {VGA, VGAMED, 640, 350, 15, 2, ega_palette, 0},
    {VGA, VGAHI, 640, 480, 15, 1, ega_palette, 0},
}};

}  // namespace

// Hands out all the table's rows as a read-only span over static storage, so the rows, and
// pointers into them, last for the whole program.
std::span<const ModeRow> mode_table() {
    return modes;
}

// Scans the rows in order and returns a pointer into the table for the first matching driver and
// mode. A pair the table lacks, such as CGA with VGAHI, gives null.
const ModeRow* find_mode(int16_t driver, int16_t mode) {
    // EGAMONO has a single row, so any mode asked of it becomes EGAMONOHI before the scan. Without
    // this, find_mode(EGAMONO, 0) would return null.
    if (driver == EGAMONO) {
        mode = EGAMONOHI;
    }
    for (const ModeRow& row : modes) {
        if (row.driver == driver && row.mode == mode) {
            return &row;
        }
    }
    return nullptr;
}

}  // namespace machine
