// A display of the game opened without a window, as the display set-up opens it for a letter,
// for the picture tool's drawing and for reading the colours a display shows.
#pragma once

#include <array>
#include <cstdint>

#include "platform/headless/headless_backend.h"

class HeadlessScreen {
public:
    // Opens the display of `letter` (C, G, E, F, H, L, M, Q, N or V); check opened().
    explicit HeadlessScreen(char letter);
    ~HeadlessScreen();
    HeadlessScreen(const HeadlessScreen&) = delete;
    HeadlessScreen& operator=(const HeadlessScreen&) = delete;

    bool opened() const { return opened_; }

private:
    platform::HeadlessBackend backend_;
    bool opened_ = false;
};

// Whether `letter` names a display the tool can open.
bool is_display_letter(char letter);

// 0xRRGGBB of each of the 64 EGA palette values, as the 16-colour EGA display shows them.
std::array<uint32_t, 64> ega_colours();

// 0xRRGGBB of colours 0 to 3 of the four-colour CGA display after the picture header's
// set-up: graphics mode `mode` (0 to 3) and palette entry 0 set to `background`.
std::array<uint32_t, 4> four_colour_colours(uint8_t mode, uint8_t background);
