// Reading pop-up menus and the status line off the screen, and scripted player input.
#include "support/menu_reader.h"

#include <algorithm>

#include "machine/graphics/adapter.h"
#include "machine/graphics/graphics.h"
#include "state/display_metrics.h"
#include "ui/status_line.h"

Shot shoot() {
    Shot shot;
    // Width and height come from the display metrics rather than from the graphics driver.
    shot.width = display.screen_max_x + 1;
    const uint8_t* page = machine::page_pixels(machine::active_page());
    shot.pixels.assign(page, page + shot.width * (display.screen_max_y + 1));
    return shot;
}

bool menu_in(const Shot& shot, SeenMenu& menu) {
    // The bounds start inverted, with right −1 meaning no ink was seen. The scan stops 13 rows
    // above the bottom, leaving out the band that status_reads compares.
    menu = SeenMenu{shot.width, display.screen_max_y, -1, -1};
    for (int y = 0; y < display.screen_max_y - 13; ++y) {
        for (int x = 0; x < shot.width; ++x) {
            if (shot.at(x, y) == display.ink_colour) {
                menu.left = std::min(menu.left, x);
                menu.right = std::max(menu.right, x);
                menu.top = std::min(menu.top, y);
                menu.bottom = std::max(menu.bottom, y);
            }
        }
    }
    if (menu.right < 0) {
        return false;
    }
    // 14 pixels of frame are taken off the width, and each character is 8 pixels wide. For
    // example, left 100 and right 194 give (94−14)/8 = 10 characters. Each line is 10 rows tall
    // after 8 rows of frame, so a height of 58 gives 5 lines.
    menu.len = (menu.right - menu.left - 14) / 8;
    menu.count = (menu.bottom - menu.top - 8) / 10;
    // The probe sits right of the text, where only the highlight puts ink.
    for (int line = 0; line < menu.count; ++line) {
        // `highlighted` keeps the last lit line, while `lit_lines` counts them all, so a test can
        // spot more than one highlight.
        if (shot.at(menu.left + 7 + 8 * menu.len, menu.row_y(line) + 4) == display.ink_colour) {
            menu.highlighted = line;
            ++menu.lit_lines;
        }
    }
    return true;
}

bool line_reads(const Shot& shot, const SeenMenu& menu, int line, const std::string& text) {
    // The reference text is drawn on page 1 so page 0 is untouched. Page 0 and an empty fill style
    // are set again before returning.
    setactivepage(1);
    setfillstyle(SOLID_FILL, 0);
    int x = menu.left + 6, y = menu.row_y(line);
    int right = x + 8 * menu.len + 2;
    bar(static_cast<int16_t>(x), static_cast<int16_t>(y), static_cast<int16_t>(right),
        static_cast<int16_t>(y + 8));
    setcolor(display.ink_colour);
    settextjustify(LEFT_TEXT, TOP_TEXT);
    outtextxy(static_cast<int16_t>(x), static_cast<int16_t>(y), text.c_str());
    bool same = true;
    int max = getmaxcolor();
    for (int py = y; py <= y + 8 && same; ++py) {
        for (int px = x; px <= right && same; ++px) {
            int wanted = getpixel(static_cast<int16_t>(px), static_cast<int16_t>(py));
            // A highlighted line is shown inverted, so each reference colour c is expected as
            // getmaxcolor() − c.
            same = shot.at(px, py) == (line == menu.highlighted ? max - wanted : wanted);
        }
    }
    setactivepage(0);
    setfillstyle(EMPTY_FILL, 0);
    return same;
}

bool status_reads(const Shot& shot, const char* text) {
    setactivepage(1);
    show_status(text, 0, 0);
    Shot wanted = shoot();
    setactivepage(0);
    // Only the rows from screen_max_y − 12 to the bottom are compared.
    size_t top = static_cast<size_t>(display.screen_max_y - 12) * shot.width;
    return std::equal(shot.pixels.begin() + top, shot.pixels.end(), wanted.pixels.begin() + top);
}

Step key(uint8_t ascii, uint8_t scan) {
    return [ascii, scan](host::HeadlessBackend& backend) { backend.press_key(ascii, scan); };
}

Step pointer(int x, int y, uint16_t buttons) {
    return [x, y, buttons](host::HeadlessBackend& backend) { backend.move_mouse(x, y, buttons); };
}

void give(host::HeadlessBackend& backend, const std::vector<Step>& steps) {
    for (const Step& step : steps) {
        step(backend);
    }
}

// Scan codes 72 and 80 are passed with ASCII 0 for up and down.
const Step up = key(0, 72), down = key(0, 80), enter = key(13), space = key(32), escape = key(27);

// The menu frame is recomputed around the screen centre. Both the outer frame and the frame inset
// by 2 must be solid ink. The result is −2 when a frame is broken, the first lit line otherwise,
// and −1 when no line is lit.
int menu_highlight(int len, int count) {
    int x1 = display.screen_max_x / 2 - (4 * len + 6), x2 = display.screen_max_x / 2 + 4 * len + 8;
    int y1 = display.screen_max_y / 2 - (5 * count + 2) - 11;
    int y2 = display.screen_max_y / 2 + (5 * count + 2) - 7;
    auto ink = [](int x, int y) {
        return getpixel(static_cast<int16_t>(x), static_cast<int16_t>(y)) == display.ink_colour;
    };
    for (int inset : {0, 2}) {
        for (int x = x1 + inset; x <= x2 - inset; ++x) {
            if (!ink(x, y1 + inset) || !ink(x, y2 - inset)) {
                return -2;
            }
        }
        for (int y = y1 + inset; y <= y2 - inset; ++y) {
            if (!ink(x1 + inset, y) || !ink(x2 - inset, y)) {
                return -2;
            }
        }
    }
    for (int line = 0; line < count; ++line) {
        // The probe column is the same as in menu_in: seven pixels past the frame plus eight per
        // character.
        if (ink(x1 + 7 + 8 * len, y1 + 10 + 10 * line)) {
            return line;
        }
    }
    return -1;
}
