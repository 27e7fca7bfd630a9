// The folder of pictures that comes with the game, and seeding the player's folder from it.
#pragma once

#include <string>

namespace host {

// The bundled pictures, found from the running program's own file: beside an installed game
// in ../share/vorlan/pictures, in a build tree in the share/vorlan/pictures that the build
// links beside it. Empty when neither is a directory.
std::string bundled_pictures_folder();

// Makes `folder` (and its parents) when it is missing and gives it copies of the *.GRF files
// of `bundled`; a folder that exists is left as it is, so pictures the player removed stay
// away. The copies are made in a fresh folder beside it that is then renamed into place, so
// a first run that stops half way leaves nothing half seeded. Returns an error message, or
// an empty string on success.
std::string seed_pictures_folder(const std::string& folder, const std::string& bundled);

}  // namespace host
