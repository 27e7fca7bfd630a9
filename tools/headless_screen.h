// A display of the game opened without a window, as the display set-up opens it for a letter,
// for the picture tool's drawing.
#pragma once

#include "host/headless/headless_backend.h"

class HeadlessScreen {
public:
    // Opens the display of `letter` (C, G, E, F, H, L, M, Q, N or V); check opened().
    explicit HeadlessScreen(char letter);
    ~HeadlessScreen();
    HeadlessScreen(const HeadlessScreen&) = delete;
    HeadlessScreen& operator=(const HeadlessScreen&) = delete;

    bool opened() const { return opened_; }

private:
    host::HeadlessBackend backend_;
    bool opened_ = false;
};

// Whether `letter` names a display the tool can open.
bool is_display_letter(char letter);
