// The program's own options (those that begin with "--"); the first letter of the first
// argument keeps its old meaning and is read by the display and mouse set-up.
#pragma once

#include <string>

struct CommandLine {
    bool help = false;
    bool version = false;
    bool fullscreen = false;
    bool my_pictures = false;  // play in the player's own pictures folder
    std::string pictures;      // start in this directory when not empty
    int scale = 0;
    double speed = 1.0;
    std::string error;  // set when the line cannot be used
};

CommandLine parse_command_line(int argc, char** argv);
extern const char usage_text[];
