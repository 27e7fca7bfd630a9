// The browser's picture folder: kept in the browser's own storage between visits, given the
// bundled pictures that it lacks, and saved back after a change.
#pragma once

#include <string>

namespace host {

// Where the pictures packed with the build are, and the folder the game plays in.
constexpr const char* bundled_pictures = "/bundled";
constexpr const char* picture_folder = "/pictures";

// Copies each bundled picture the folder lacks into it (a player's own pictures stay as they
// are) and makes it the current directory. False with the reason in `error` when it cannot.
bool enter_picture_folder(std::string& error);

// Writes the folder back to the browser's storage; the page hears when that is done.
void save_picture_folder();

}  // namespace host
