// The fixed texts of the title screen and the status line.
#pragma once

extern const char maker_line[];
extern const char notice_block[8][40];
extern const char notice_line[];
