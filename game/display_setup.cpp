// Choosing and opening the display from the first letter of the command line, and the
// metrics every drawing part works from.
#include "game/display_setup.h"

#include <cctype>
#include <cstdio>

#include "machine/console.h"
#include "machine/graphics/graphics.h"
#include "machine/random.h"
#include "machine/speaker.h"

namespace {

// Only the first character of the first argument counts, upper-cased, so "vga" gives 'V'. A
// missing or empty argument gives 'D', which has no case of its own and so means auto-detect.
char display_letter(int argc, char** argv) {
    if (argc < 2 || argv[1][0] == '\0') {
        return 'D';
    }
    return static_cast<char>(std::toupper(static_cast<unsigned char>(argv[1][0])));
}

// Any letter not listed, 'D' and 'P' among them, yields DETECT.
int16_t driver_for_letter(char letter) {
    switch (letter) {
        case 'A':
            return ATT400;
        case 'C':
        case 'G':
            return CGA;
        case 'E':
        case 'F':
            return EGA;
        case 'H':
            return HERCMONO;
        case 'L':
            return EGA64;
        case 'M':
        case 'Q':
            return MCGA;
        case 'N':
            return EGAMONO;
        case 'V':
            return VGA;
        default:
            return DETECT;
    }
}

// Needs `display.graph_driver` set first. Every call starts again from one page, no halving and
// scheme 1, so nothing is left over from an earlier call. For example, 'C' gives CGAC3 with both
// divisors 2 and scheme 2, while 'G' gives CGAHI with only y halved.
void settle_mode(char letter) {
    display.x_divisor = 1;
    display.y_divisor = 1;
    display.colour_scheme = 1;
    display.two_pages = 0;
    switch (display.graph_driver) {
        case CGA:
            if (letter == 'G') {
                display.graph_mode = CGAHI;
                display.y_divisor = 2;
            } else {
                display.graph_mode = CGAC3;
                display.x_divisor = 2;
                display.y_divisor = 2;
                display.colour_scheme = 2;
            }
            break;
        case MCGA:
            if (letter == 'Q') {
                display.graph_mode = MCGAHI;
            } else {
                display.graph_mode = MCGAMED;
                display.y_divisor = 2;
            }
            break;
        case EGA:
            display.graph_mode = EGAHI;
            // 'F' keeps scheme 1 and a single page on the same EGAHI mode.
            if (letter != 'F') {
                display.colour_scheme = 0;
                display.two_pages = 1;
            }
            break;
        case EGA64:
            display.graph_mode = EGA64LO;
            display.y_divisor = 2;
            display.colour_scheme = 0;
            break;
        case EGAMONO:
            display.graph_mode = 0;
            break;
        case HERCMONO:
            display.graph_mode = HERCMONOHI;
            display.two_pages = 1;
            break;
        case ATT400:
            display.graph_mode = ATT400MED;
            display.y_divisor = 2;
            break;
        case VGA:
            display.graph_mode = VGAMED;
            display.colour_scheme = 0;
            display.two_pages = 1;
            break;
        default:
            break;  // other adapters keep the detected mode
    }
}

}  // namespace

void display_setup(int argc, char** argv) {
    // The seed is taken from the clock before anything else is chosen.
    random_seed_from_clock();
    delay(0);

    char letter = display_letter(argc, argv);
    // Turned into 'D' before the driver is picked, so 'S' behaves just like no letter.
    if (letter == 'S') {
        // Console text goes to standard output here, so there is nothing to switch.
        letter = 'D';
    }
    display.graph_driver = driver_for_letter(letter);
    display.graph_mode = 0;
    if (display.graph_driver == DETECT) {
        detectgraph(&display.graph_driver, &display.graph_mode);
    }
    settle_mode(letter);
    // Comes after `settle_mode`, so it overrides the two pages that mode may have set.
    if (letter == 'P') {
        display.two_pages = 0;
    }

    // If any of the three built-in drivers cannot be registered, the run ends with status 1 and no
    // message.
    if (registerbgidriver(BuiltinDriver::cga_mcga) < 0 ||
        registerbgidriver(BuiltinDriver::ega_vga) < 0 ||
        registerbgidriver(BuiltinDriver::hercules) < 0) {
        machine::program_exit(1);
    }
    initgraph(&display.graph_driver, &display.graph_mode, "");
    int16_t result = graphresult();
    if (result != grOk) {
        char message[40];
        std::snprintf(message, sizeof message, "GRAPHICS ERROR : %d\n", result);
        machine::console_write(message);
        machine::program_exit(1);
    }

    display.colour_count = static_cast<int16_t>(getmaxcolor() + 1);
    // Drawing keeps to 640 x 350 at most: a 640 x 480 mode gets 349 as its y limit and a centre of
    // (319, 174).
    display.screen_max_x = getmaxx() > 639 ? 639 : getmaxx();
    display.screen_max_y = getmaxy() > 349 ? 349 : getmaxy();
    display.centre_x = static_cast<int16_t>(display.screen_max_x / 2);
    display.centre_y = static_cast<int16_t>(display.screen_max_y / 2);
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
    settextjustify(CENTER_TEXT, TOP_TEXT);
    setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
    // An empty fill in colour 0 makes every later `bar` clear to the background until someone
    // changes it.
    setfillstyle(EMPTY_FILL, 0);
    // Measured after the size-1 font is set, so these match the status line text.
    display.text_height = textheight("H");
    display.char_width = textwidth("W");
    // The outline colour is the background, and ink is the highest colour index, 15 when there are
    // 16 colours.
    display.outline_colour = 0;
    setbkcolor(display.outline_colour);
    display.ink_colour = static_cast<int16_t>(display.colour_count - 1);
    setcolor(display.ink_colour);
}
