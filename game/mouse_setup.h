// Setting up the mouse at start, unless the command line asks for the keyboard.
#pragma once

void mouse_setup(int argc, char** argv);
