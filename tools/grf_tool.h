// The picture tool's commands: make a picture file from a picture, render one as a display
// shows it, check one. Each returns the exit status and reports problems in one line.
#pragma once

#include <string>

#include "photo/image_fit.h"

// The whole command line, as `main` gets it.
int grf_tool_main(int argc, char** argv);

struct MakeOptions {
    int width = 640;  // the picture area
    int height = 338;
    std::string label;  // the file's stem when empty
    FitSettings fit;
    bool quiet = false;
};

// With no `out` (null or empty), into the player's pictures folder under a name of its own.
int grf_make(const char* source, const char* out, const MakeOptions& options);
int grf_render(const char* in, const char* out_png, char display_letter);
int grf_check(const char* in);

// Writes "vorlan-grf: <message>" on standard error and returns `status`.
int tool_error(const std::string& message, int status = 1);

// The last component of a path, and the directory before it ("." when there is none).
std::string file_name_of(const std::string& path);
std::string directory_of(const std::string& path);
