// The solved check and the grade.
#pragma once

#include <cstdint>

// Charges the pick; on a whole picture plays the fanfare, ends the game, writes the grade
// across the top of the screen and waits for the player. 1 when the picture is whole.
uint8_t check_solved();
