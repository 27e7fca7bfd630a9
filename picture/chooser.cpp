// The picture chooser: the GRF files of the current directory listed fifteen to a page in the
// pop-up menu, with "* MORE *" leading to the next page; a picked name becomes the picture of
// the next game.
#include "picture/chooser.h"

#include <cstdio>
#include <cstring>

#include "machine/files.h"
#include "state/display_metrics.h"
#include "state/game_state.h"
#include "ui/popup_menu.h"
#include "ui/status_line.h"

int8_t image_choice = 0;

namespace {

constexpr int16_t names_per_page = 15;
constexpr size_t name_part_length = 8;
// 9 characters and the terminator; the names never need more than 8 of them.
constexpr size_t slot_size = 10;
constexpr int16_t slot_count = 17;

char image_slots[slot_count][slot_size];

// Entry 0 is the title; the rest are the slots. Entry 17 is never shown.
const char* const image_list[slot_count + 1] = {
    "* IMAGES ",     image_slots[0],  image_slots[1],  image_slots[2],  image_slots[3],
    image_slots[4],  image_slots[5],  image_slots[6],  image_slots[7],  image_slots[8],
    image_slots[9],  image_slots[10], image_slots[11], image_slots[12], image_slots[13],
    image_slots[14], image_slots[15], image_slots[16],
};

// Held from one page to the next while the menu is shown.
machine::DirectorySearch search;

char* slot(int16_t entry) {
    return image_slots[entry - 1];
}

// The name without its extension, cut to 8 characters so that a slot can never overrun.
void write_name_part(const char* name, char* destination) {
    size_t length = std::strcspn(name, ".");
    if (length > name_part_length) {
        length = name_part_length;
    }
    std::memcpy(destination, name, length);
    destination[length] = '\0';
}

// Lists the held match and those after it, up to a page full; returns the entry count.
// A full page sets `more_files` without looking for a sixteenth name.
int16_t fill_page(bool& more_files) {
    int16_t entry = 1;
    for (;;) {
        write_name_part(search.name(), slot(entry));
        ++entry;
        if (entry - 1 == names_per_page) {
            more_files = true;
            break;
        }
        if (!search.find_next()) {
            break;
        }
    }
    // Once set the mark stays for every later page, so the last page offers "* MORE *" too,
    // which leads back to the first (docs/quirks.md).
    if (more_files) {
        std::snprintf(slot(entry), slot_size, "%s", "* MORE *");
        ++entry;
    }
    return entry;
}

}  // namespace

void chooser_reset() {
    image_choice = 0;
    std::memset(image_slots, 0, sizeof image_slots);
    search = machine::DirectorySearch{};
}

uint8_t choose_picture(const char* pattern) {
    uint8_t answer = menu_cancelled;
    int16_t count = 0;
    bool more_files = false;
    do {
        if (!search.find_first(pattern)) {
            show_status("NO GRF FILE", 1, game.use_mouse);
            return 0;
        }
        more_files = false;
        bool next_page = false;
        do {
            count = fill_page(more_files);
            answer = popup_menu(image_list, image_choice, count, display.ink_colour,
                                display.outline_colour, game.use_mouse);
            next_page = more_files && answer == count - 1 && search.find_next();
        } while (next_page);
        // "* MORE *" with no further match starts the listing again from the first name.
    } while (more_files && answer == count - 1);

    if (answer != menu_cancelled && answer != 0) {
        std::snprintf(game.picture_path, sizeof game.picture_path, "%s.GRF", image_list[answer]);
        game.game_over = 1;
    }
    return machine::file_opens(game.picture_path) ? 1 : 0;
}
