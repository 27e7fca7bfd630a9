// The game driver: start-up, the outer loop (choose a picture, main menu), one game per pass
// of the inner loop, and the end.
#pragma once

// Never returns normally: every run ends through the program's exit with status 1.
[[noreturn]] void game_driver(int argc, char** argv);
