// Reading pop-up menus and the status line off the screen as the player sees them, and the
// keys and pointer moves a test gives the headless backend while a menu waits.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "host/headless/headless_backend.h"

// A copy of the screen as the player saw it at one wait.
struct Shot {
    std::vector<uint8_t> pixels;
    int width = 0;
    int at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// The active page as it is now.
Shot shoot();

// A menu on a shot, found by its outer frame: the only ink above the status line.
struct SeenMenu {
    int left = 0, top = 0, right = 0, bottom = 0;
    int len = 0, count = 0;
    int highlighted = -1;  // the last line that shows the highlight
    int lit_lines = 0;     // how many lines show it
    int row_y(int line) const { return top + 6 + 10 * line; }
};

bool menu_in(const Shot& shot, SeenMenu& menu);

// The line highlighted in the menu of `len` characters and `count` lines on the active page,
// found where its double frame must be; -1 with the menu open and nothing highlighted, -2 when
// it is not open.
int menu_highlight(int len, int count);

// Whether line `line` of the menu shows exactly `text`: the text is drawn plainly on page 1
// and compared, complemented where the highlight is.
bool line_reads(const Shot& shot, const SeenMenu& menu, int line, const std::string& text);

// Whether the status line of a shot reads `text`, as show_status draws it on page 1.
bool status_reads(const Shot& shot, const char* text);

// One thing the player does, given to the backend when the test decides.
using Step = std::function<void(host::HeadlessBackend&)>;

Step key(uint8_t ascii, uint8_t scan = 0);
// The pointer at screen pixel (x, y) with `buttons` held.
Step pointer(int x, int y, uint16_t buttons = 0);
void give(host::HeadlessBackend& backend, const std::vector<Step>& steps);

// The keys every menu answers to.
extern const Step up, down, enter, space, escape;
