// The pop-up menu: a framed box of lines over whatever is on the screen, a highlight bar moved
// by the keyboard or the mouse, and the screen, colour and fill put back when it closes.
#include "ui/popup_menu.h"

#include <algorithm>
#include <cstring>

#include "machine/graphics/graphics.h"
#include "machine/graphics/image_memory.h"
#include "machine/keyboard.h"
#include "machine/mouse.h"
#include "state/display_metrics.h"
#include "ui/status_line.h"

namespace {

constexpr int16_t menu_margin = 6;
// Row spacing of the highlight and of the mouse rows; the line pitch of the default font.
constexpr int16_t item_pitch = 10;
constexpr int16_t char_cell = 8;
constexpr int16_t highlight_last_row = 8;  // the strip is 9 pixel rows high
constexpr size_t min_len = 8;

constexpr int16_t key_enter = 13;
constexpr int16_t key_space = 32;
constexpr int16_t key_escape = 27;
constexpr int16_t key_up = 72;  // scan codes; "H" and "P" carry the same numbers
constexpr int16_t key_down = 80;

struct MenuBox {
    int16_t x1, y1, x2, y2;
    int16_t len;  // characters of the widest line, as the first item gives it
};

MenuBox menu_box(const char* first_item, int16_t count) {
    int16_t len = static_cast<int16_t>(std::max(std::strlen(first_item), min_len));
    int16_t half_width = static_cast<int16_t>(4 * len + menu_margin);
    int16_t half_height = static_cast<int16_t>(5 * count + 2);
    int16_t mid_x = static_cast<int16_t>(display.screen_max_x / 2);
    int16_t mid_y = static_cast<int16_t>(display.screen_max_y / 2);
    return MenuBox{static_cast<int16_t>(mid_x - half_width),
                   static_cast<int16_t>(mid_y - half_height - 11),
                   static_cast<int16_t>(mid_x + half_width + 2),
                   static_cast<int16_t>(mid_y + half_height - 7), len};
}

int16_t strip_left(const MenuBox& box) {
    return static_cast<int16_t>(box.x1 + menu_margin);
}

int16_t strip_right(const MenuBox& box) {
    return static_cast<int16_t>(box.x1 + menu_margin + char_cell * box.len + 2);
}

int16_t row_top(const MenuBox& box, int16_t line) {
    return static_cast<int16_t>(box.y1 + menu_margin + item_pitch * line);
}

// The menu line under the pointer. The cursor window spans exactly the menu's lines, so this
// is always one of them; the clamp only guards against a stray event.
int8_t pointer_row(const MenuBox& box, int16_t count) {
    int16_t row = static_cast<int16_t>((mouse_event.y - row_top(box, 0)) / item_pitch);
    return static_cast<int8_t>(std::clamp<int16_t>(row, 0, static_cast<int16_t>(count - 1)));
}

// Waits for a mouse event and turns it into the key the keyboard would have given. Movement
// onto another line moves the highlight there (key 0); movement within a line is watched
// without drawing anything.
int16_t mouse_key(const MenuBox& box, int8_t& choice, int8_t& last_row, int16_t count) {
    mouse_show();
    mouse_clear_condition();
    while (mouse_condition() == 0) {
    }
    bool row_changed = false;
    while (!row_changed && mouse_condition() == mouse_moved) {
        int8_t row = pointer_row(box, count);
        if (row != last_row) {
            choice = row;
            last_row = row;
            row_changed = true;
        }
    }
    mouse_hide();
    // Keys mean nothing while the mouse drives the menu.
    while (kbhit()) {
        getch();
    }
    switch (mouse_event.condition) {
        case left_released:
            choice = pointer_row(box, count);
            return key_enter;
        case right_released:
        case middle_released:
            return key_escape;
        default:
            return 0;
    }
}

void put_mouse_in_menu(const MenuBox& box, int16_t row_y) {
    int16_t x_divisor = display.x_divisor;
    mouse_set_x_range(static_cast<int16_t>(strip_left(box) * x_divisor),
                      static_cast<int16_t>((box.x2 - 3) * x_divisor));
    mouse_set_y_range(row_top(box, 0), static_cast<int16_t>(box.y2 - 3));
    mouse_set_handler(menu_event_mask, mouse_handler);
    mouse_set_position(static_cast<int16_t>((box.x2 - 6) * x_divisor),
                       static_cast<int16_t>(row_y + 5));
}

}  // namespace

uint8_t popup_menu(const char* const* items, int8_t& choice, int16_t count, int16_t frame_colour,
                   int16_t fill_colour, uint8_t use_mouse) {
    const int8_t entry_choice = choice;
    const int16_t saved_colour = getcolor();
    FillSettings saved_fill;
    getfillsettings(&saved_fill);

    const MenuBox box = menu_box(items[0], count);
    void* background = image_alloc(imagesize(box.x1, box.y1, box.x2, box.y2));
    void* highlight = nullptr;
    if (background != nullptr) {
        highlight = image_alloc(imagesize(strip_left(box), row_top(box, 0), strip_right(box),
                                          row_top(box, 0) + highlight_last_row));
    }
    if (background == nullptr || highlight == nullptr) {
        image_free(background);
        // A key, whatever drives the menus: the mouse may be the very thing that failed us.
        show_status("NOT ENOUGH MEMORY FOR MENU", 1, 0);
        return menu_cancelled;
    }
    getimage(box.x1, box.y1, box.x2, box.y2, background);

    setcolor(frame_colour);
    setfillstyle(SOLID_FILL, fill_colour);
    bar(box.x1, box.y1, box.x2, box.y2);
    rectangle(box.x1, box.y1, box.x2, box.y2);
    rectangle(static_cast<int16_t>(box.x1 + 2), static_cast<int16_t>(box.y1 + 2),
              static_cast<int16_t>(box.x2 - 2), static_cast<int16_t>(box.y2 - 2));

    if (choice >= count) {
        choice = 0;
    }
    int16_t pen_x = strip_left(box);
    int16_t pen_y = row_top(box, 0);
    for (int16_t i = 0; i < count; ++i) {
        text_at(LEFT_TEXT, pen_x, pen_y, "%s", items[i]);
    }

    int16_t row_y = row_top(box, choice);
    int8_t last_row = choice;
    if (use_mouse) {
        put_mouse_in_menu(box, row_y);
    }

    int16_t key = 0;
    do {
        const int16_t right = strip_right(box);
        const int16_t bottom = static_cast<int16_t>(row_y + highlight_last_row);
        getimage(strip_left(box), row_y, right, bottom, highlight);
        putimage(strip_left(box), row_y, highlight, NOT_PUT);

        key = use_mouse ? mouse_key(box, choice, last_row, count) : getch();

        if (key == key_up) {
            --choice;
        } else if (key == key_down) {
            ++choice;
        }
        if (choice < 0) {
            choice = static_cast<int8_t>(count - 1);
        } else if (choice >= count) {
            choice = 0;
        }

        putimage(strip_left(box), row_y, highlight, COPY_PUT);
        row_y = row_top(box, choice);
    } while (key != key_enter && key != key_space && key != key_escape);

    putimage(box.x1, box.y1, background, COPY_PUT);
    setcolor(saved_colour);
    setfillstyle(saved_fill.pattern, saved_fill.colour);
    image_free(highlight);
    image_free(background);

    if (use_mouse) {
        mouse_set_window(true, 0, 0, 0, 0);
        mouse_set_handler(play_event_mask, mouse_handler);
    }
    if (key == key_escape) {
        choice = entry_choice;
        return menu_cancelled;
    }
    return static_cast<uint8_t>(choice);
}
