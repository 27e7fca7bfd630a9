// The status line along the bottom of the screen, formatted text output, and the wait for a
// click or a key.
#include "ui/status_line.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "machine/announce.h"
#include "machine/graphics/graphics.h"
#include "machine/keyboard.h"
#include "machine/mouse.h"
#include "state/display_metrics.h"

namespace {

// 79 characters and the terminator; longer text is cut, never written past the end.
char text_buffer[80];

void append(const char* suffix) {
    size_t used = std::strlen(text_buffer);
    std::snprintf(text_buffer + used, sizeof text_buffer - used, "%s", suffix);
}

// Returns once the mouse reports an event or a key is waiting; the key is left unread.
void wait_for_mouse_or_key() {
    mouse_show();
    // Only events from now on count.
    mouse_clear_condition();
    while (mouse_condition() == 0 && !kbhit()) {
    }
    mouse_hide();
}

// The line as the screen shows it, and for a screen reader the same words.
void draw_status_text(int16_t y) {
    outtextxy(display.centre_x, y, text_buffer);
    machine::announce_text(text_buffer);
}

}  // namespace

void show_status(const char* text, uint8_t wait, uint8_t by_button) {
    std::snprintf(text_buffer, sizeof text_buffer, "%s", text);
    settextjustify(CENTER_TEXT, TOP_TEXT);
    int16_t top = static_cast<int16_t>(display.screen_max_y - display.text_height - 4);
    bar(0, top, display.screen_max_x, display.screen_max_y);
    rectangle(0, top, display.screen_max_x, display.screen_max_y);
    int16_t text_y = static_cast<int16_t>(display.screen_max_y - display.text_height - 2);
    if (!wait) {
        draw_status_text(text_y);
        return;
    }
    if (!by_button) {
        append(" PRESS ANY KEY TO CONTINUE");
        draw_status_text(text_y);
        getch();
        return;
    }
    append(" PRESS ANY BUTTON TO CONTINUE");
    draw_status_text(text_y);
    wait_for_mouse_or_key();
}

int16_t text_at(int16_t justify, int16_t& x, int16_t& y, const char* format, ...) {
    settextjustify(justify, TOP_TEXT);
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text_buffer, sizeof text_buffer, format, arguments);
    va_end(arguments);
    outtextxy(x, y, text_buffer);
    y = static_cast<int16_t>(y + textheight("H") + 2);
    return static_cast<int16_t>(std::strlen(text_buffer));
}

void wait_click_or_key(uint8_t by_mouse) {
    if (by_mouse) {
        wait_for_mouse_or_key();
        return;
    }
    while (!kbhit()) {
    }
}
