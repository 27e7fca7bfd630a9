// Where a player's own files go: the pictures folder of the game and the folder for screenshots.
#pragma once

#include <string>

namespace host {

// $XDG_DATA_HOME/vorlan/pictures, else ~/.local/share/vorlan/pictures; empty when neither
// variable gives an absolute path. Nothing is created.
std::string player_pictures_folder();

// The desktop's pictures folder (XDG_PICTURES_DIR of the user-dirs file) when it exists,
// else the home folder; empty when there is no home.
std::string player_screenshot_folder();

}  // namespace host
