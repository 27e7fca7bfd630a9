// F12: the visual page saved as a PNG at its own resolution.
#pragma once

#include <string>
#include <vector>

namespace host {

// Where screenshots go: the first of `folders` that takes the file ("" is the current
// directory); screenshot_folders() when empty.
void set_screenshot_folders(const std::vector<std::string>& folders);

// Saves the visual page as the next free vorlan-NNNN.png and says where, in the window's title
// and on standard error.
void save_screenshot();

}  // namespace host
