// The colours the conversion reckons with are the ones the displays really show.
#include "photo/display_colours.h"

#include <gtest/gtest.h>

#include "machine/graphics/presentation.h"
#include "picture/picture_test_support.h"

namespace {

// Sets entry 1 to each of the 64 palette values in turn, and ega_colours must hold exactly the
// colour the emulated display then shows.
TEST(DisplayColours, EgaValuesAreWhatTheEgaDisplayShows) {
    const std::array<uint32_t, 64> table = ega_colours();
    ScopedDisplay screen('E');
    for (int16_t value = 0; value < 64; ++value) {
        setpalette(1, value);
        EXPECT_EQ(table[value], machine::visual_frame().rgb[1]) << value;
    }
}

// For four modes and four backgrounds, the mode is set first because setgraphmode puts entry 0
// back to black. After the background is set, all four entries must match four_colour_colours.
TEST(DisplayColours, FourColourPalettesAreWhatTheCgaDisplayShows) {
    ScopedDisplay screen('C');
    for (uint8_t mode = 0; mode < 4; ++mode) {
        for (uint8_t background : {0, 1, 8, 14}) {
            setgraphmode(mode);
            setpalette(0, background);
            const machine::FrameView frame = machine::visual_frame();
            const std::array<uint32_t, 4> table = four_colour_colours(mode, background);
            for (int colour = 0; colour < 4; ++colour) {
                EXPECT_EQ(table[colour], frame.rgb[colour])
                    << "mode " << int(mode) << " background " << int(background);
            }
        }
    }
}

}  // namespace
