// The folder the game plays in: the current one, one the player names, or the player's own.
#pragma once

#include <string>

namespace host {

// Enters `pictures` when it is not empty, then the player's own pictures folder when
// `my_pictures` says so. Returns an error message, or an empty string when the game can play.
std::string enter_playing_folder(const std::string& pictures, bool my_pictures);

}  // namespace host
