// A run of the game in a window, with photos dropped on it made into pictures meanwhile.
#pragma once

#include "game/command_line.h"

// Returns the program's exit status.
int run_in_window(int argc, char** argv, const CommandLine& line);
