// Drawing a GRF picture file: background and frame, the outline as it is decoded, one flood
// fill per seed in the display's colour scheme, then the verdict of the integrity test.
#include "picture/renderer.h"

#include "machine/files.h"
#include "machine/graphics/graphics.h"
#include "picture/grf_reader.h"
#include "state/display_metrics.h"
#include "state/game_state.h"
#include "ui/status_line.h"

namespace {

// The header's fields act on the display in the order they stand in the file.
void apply_header(const GrfHeader& header, uint8_t colour_scheme) {
    if (colour_scheme == 0) {
        setbkcolor(header.background_colour);
        for (int16_t entry = 0; entry < 16; ++entry) {
            bool fixed_palette = display.graph_driver == EGA64;
            setpalette(entry, fixed_palette ? default_palette[entry] : header.palette[entry]);
        }
    } else if (colour_scheme == 2) {
        setgraphmode(header.four_colour_mode);
        setpalette(0, header.four_colour_background);
    }
}

void set_seed_fill(const FillSeed& seed, int16_t ink_colour, uint8_t colour_scheme) {
    // Indexes beyond the tables wrap into them rather than reading past their end.
    switch (colour_scheme) {
        case 0:
            setfillstyle(SOLID_FILL, seed.colour);
            break;
        case 1:
            setfillpattern(fill_patterns[seed.pattern_index % 6], ink_colour);
            break;
        case 2: {
            int index = seed.four_colour_index & 15;
            setfillpattern(fill_patterns[four_colour_pattern[index]], four_colour_ink[index]);
            break;
        }
        default:
            break;
    }
}

}  // namespace

PictureOutcome render_picture(const char* status_text, const char* path, int16_t outline_colour,
                              int16_t ink_colour, int16_t x_divisor, uint8_t y_divisor,
                              uint8_t colour_scheme) {
    machine::FileReader file;
    if (!file.open(path)) {
        return PictureOutcome{false, 0};
    }
    GrfReader reader(file, path);
    GrfHeader header = reader.read_header();
    apply_header(header, colour_scheme);

    int16_t bottom_limit = header.bottom_limit;
    if (display.screen_max_y - 11 < bottom_limit) {
        bottom_limit = 337;
    }

    setfillstyle(SOLID_FILL, ink_colour);
    bar(0, 0, display.screen_max_x, static_cast<int16_t>(display.screen_max_y - 11));
    setfillstyle(EMPTY_FILL, 0);
    show_status(status_text, 0, 0);
    setcolor(outline_colour);
    rectangle(0, 0, display.screen_max_x, static_cast<int16_t>(display.screen_max_y - 12));
    setcolor(ink_colour);

    if (x_divisor == 1 && y_divisor == 1) {
        reader.read_outline(header, bottom_limit, [outline_colour](int16_t x, int16_t y) {
            putpixel(x, y, outline_colour);
        });
    } else {
        // Several picture pixels share a screen pixel: write each screen pixel only once.
        reader.read_outline(header, bottom_limit, [=](int16_t x, int16_t y) {
            auto sx = static_cast<int16_t>(x / x_divisor);
            auto sy = static_cast<int16_t>(y / y_divisor);
            if (getpixel(sx, sy) != outline_colour) {
                putpixel(sx, sy, outline_colour);
            }
        });
    }

    FillSeed seed;
    while (reader.read_seed(seed)) {
        set_seed_fill(seed, ink_colour, colour_scheme);
        floodfill(static_cast<int16_t>(seed.x / x_divisor),
                  static_cast<int16_t>(seed.y / y_divisor), 0);
    }

    setfillstyle(EMPTY_FILL, outline_colour);
    file.close();
    return PictureOutcome{true, reader.integrity().mismatch_count};
}

void draw_picture(const char* status_text, const char* path, int16_t outline_colour,
                  int16_t ink_colour, int16_t x_divisor, uint8_t y_divisor, uint8_t colour_scheme) {
    PictureOutcome outcome = render_picture(status_text, path, outline_colour, ink_colour,
                                            x_divisor, y_divisor, colour_scheme);
    if (!outcome.opened) {
        fatal_error(2);
    }
    if (outcome.mismatch_count != 0) {
        fatal_error(3);
    }
}
