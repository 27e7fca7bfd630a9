// Playing in the player's own pictures folder (--my-pictures).
#pragma once

#include <string>

// Makes the player's pictures folder on first use, seeded with copies of the pictures in
// `bundled`, and makes it the current directory. Returns an error message, or an empty
// string when the game can play there.
std::string enter_player_pictures(const std::string& bundled);
