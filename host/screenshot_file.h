// Where a screenshot goes and what it shows: vorlan-NNNN.png with the first unused number, in
// the current directory, or in the player's screenshot folder when the current one takes no file
// (an installed game's pictures are read-only).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "host/image_file.h"
#include "machine/graphics/presentation.h"

namespace host {

// The visual page in its colours at its own resolution; 0 x 0 while graphics are closed.
RgbImage screen_picture(const machine::FrameView& frame);

// Writes a file at `path`; false with a one-line reason in `error`.
using FileWriter = std::function<bool(const std::string& path, std::string& error)>;

struct SavedFile {
    std::string path;     // empty when no folder took the file
    std::string refused;  // why the folders before it, or all of them, did not take it
    bool moved = false;   // written somewhere other than the first folder
};

// Writes through `write` as vorlan-NNNN.png in the first of `folders` that takes the file;
// "" is the current directory.
SavedFile save_numbered_png(const std::vector<std::string>& folders, const FileWriter& write);

// The current directory, then the player's screenshot folder.
std::vector<std::string> screenshot_folders();

}  // namespace host
