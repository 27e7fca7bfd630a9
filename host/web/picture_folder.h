// The browser's picture folder: a folder in memory that the page fills with the bundled pictures
// and with the player's own, each of which the page keeps as its own record in the browser's
// storage.
#pragma once

#include <string>

namespace host {

// The folder the game plays in.
constexpr const char* picture_folder = "/pictures";

// Makes the folder the current directory. False with the reason in `error` when it cannot.
bool enter_picture_folder(std::string& error);

// Before the game opens a picture (`listing` false) or lists them (true): waits until the
// bundled pictures are in, and for a listing has the page read the player's pictures afresh,
// so that pictures added or deleted in another tab show as they are now.
void bring_picture_folder_up_to_date(bool listing);

}  // namespace host
