// The fixed texts of the title screen and the status line. No formatting directives: they are
// drawn through the formatted text output.
#include "game/texts.h"

const char maker_line[] = "VORLAN picture puzzle, 2026";

const char notice_block[8][40] = {
    "Made by the VORLAN developers",
    "",
    "This game is free software: you may",
    "copy, share and change it under the",
    "terms of its licence.",
    "",
    "It comes with no warranty whatsoever.",
    "",
};

// Short enough for the 40 columns of a 320-pixel screen.
const char notice_line[] = "Free software: share it, enjoy it";
