// The title screen: drawn at start and end, where its fan and underline cycle through the
// colours until a key, and as the picture of a game without a picture file.
#include "game/title_screen.h"

#include "game/texts.h"
#include "picture/grf_format.h"
#include "machine/graphics/graphics.h"
#include "machine/keyboard.h"
#include "state/display_metrics.h"
#include "state/game_state.h"
#include "ui/status_line.h"

namespace {

const char title_text[] = " PC         VORLAN";

// The fan's lines meet at (centre_x, fan_top_y) and end on the row above the status line,
// at x = 0, one step, two steps, ... while x is left of screen_max_x.
void fan_line(int16_t x, int16_t fan_top_y) {
    line(display.centre_x, fan_top_y, x, static_cast<int16_t>(display.screen_max_y - 11));
}

}  // namespace

void title_screen(uint8_t wait) {
    int16_t shadow_colour = display.ink_colour;
    int16_t title_colour = display.ink_colour;
    if (display.colour_scheme == 0) {
        shadow_colour = 14;
        title_colour = 9;
        for (int16_t i = 0; i < display.colour_count; ++i) {
            setpalette(i, default_palette[i]);
        }
    } else if (display.colour_scheme == 2) {
        shadow_colour = 2;
        title_colour = 1;
    }
    int16_t title_size = display.x_divisor == 1 ? 4 : 2;
    int16_t shadow_offset = display.x_divisor == 1 ? 3 : 1;
    int16_t fan_top_y = static_cast<int16_t>(display.centre_y + title_size * display.text_height);
    int16_t fan_step = static_cast<int16_t>(display.screen_max_x / 16);

    cleardevice();
    settextstyle(DEFAULT_FONT, HORIZ_DIR, title_size);
    settextjustify(CENTER_TEXT, TOP_TEXT);
    setcolor(shadow_colour);
    outtextxy(static_cast<int16_t>(display.centre_x + shadow_offset),
              static_cast<int16_t>(display.centre_y + shadow_offset), title_text);
    for (int16_t x = 0; x < display.screen_max_x; x = static_cast<int16_t>(x + fan_step)) {
        fan_line(x, fan_top_y);
    }
    // Over the fan and the shadow.
    setcolor(title_colour);
    outtextxy(display.centre_x, display.centre_y, title_text);

    settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
    setcolor(shadow_colour);
    int16_t pen_x = display.centre_x;
    int16_t pen_y = display.text_height;
    text_at(CENTER_TEXT, pen_x, pen_y, "%s", maker_line);
    for (const char* notice : notice_block) {
        text_at(CENTER_TEXT, pen_x, pen_y, "%s", notice);
    }
    show_status(notice_line, 0, game.use_mouse);

    pen_x = 2;
    pen_y = static_cast<int16_t>(display.centre_y + 2 * title_size * display.text_height);
    text_at(LEFT_TEXT, pen_x, pen_y, "PRESS A KEY");
    int16_t underline_y = pen_y;

    if (wait == 1) {
        int16_t colour = 0;
        bool key_seen = false;
        // The key is looked at only after a whole sweep, so the sweep it came in runs out.
        while (!key_seen) {
            for (int16_t x = 0; x < display.screen_max_x; x = static_cast<int16_t>(x + fan_step)) {
                colour = static_cast<int16_t>((colour + 1) % display.colour_count);
                setcolor(colour);
                line(2, underline_y, static_cast<int16_t>(12 * display.char_width), underline_y);
                fan_line(x, fan_top_y);
                if (kbhit()) {
                    while (kbhit()) {
                        getch();
                    }
                    key_seen = true;
                }
            }
        }
    }

    setcolor(display.ink_colour);
    settextjustify(CENTER_TEXT, TOP_TEXT);
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
}
