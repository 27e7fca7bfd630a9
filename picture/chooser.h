// The picture chooser: the GRF files of the current directory, fifteen to a page.
#pragma once

#include <cstdint>

// The remembered line of the picture menu, kept across calls and pages.
extern int8_t image_choice;

// Lists the names matching `pattern` in the pop-up menu; a picked name becomes
// game.picture_path (with ".GRF") and ends the current game. Returns 1 when picture_path
// opens, 0 when it does not or when nothing matches ("NO GRF FILE").
uint8_t choose_picture(const char* pattern);

// Start-of-run state: line 0 remembered, every name slot blank.
void chooser_reset();
