// The keyboard calls: a key buffer read one code at a time, extended keys as 0 then scan code.
#pragma once

#include <cstdint>

// True while a code is waiting; does not consume it.
bool kbhit();
// Waits for a key and returns one code without echo.
int16_t getch();
