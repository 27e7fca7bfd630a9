// One whole run of the program against a backend, from fresh state to its exit status.
#pragma once

#include "machine/backend.h"

// Runs the game with the command line `argv` (as the player typed it) and returns the exit
// status. All state is set afresh, so runs can follow one another in one process.
int run_program(int argc, char** argv, machine::Backend& backend, double speed = 1.0);
