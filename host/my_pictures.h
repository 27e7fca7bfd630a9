// Playing in the player's own pictures folder (--my-pictures).
#pragma once

#include <string>

// Makes the player's pictures folder on first use, seeded with copies of the pictures in
// `bundled`, and makes it the current directory. Returns an error message, or an empty
// string when the game can play there.
std::string enter_player_pictures(const std::string& bundled);

// What to tell a player in a folder with no pictures, where the game itself says only "NO GRF
// FILE": where their own pictures are and how to play them, or how to add one when they are
// already playing there. Empty when the current directory has pictures the game can list.
std::string missing_pictures_hint(bool playing_my_pictures);
