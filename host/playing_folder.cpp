// The folder the game plays in.
#include "host/playing_folder.h"

#include <cstdio>

#include "host/my_pictures.h"
#include "host/picture_folders.h"
#include "machine/files.h"

namespace host {

std::string enter_playing_folder(const std::string& pictures, bool my_pictures) {
    if (!pictures.empty() && !machine::change_directory(pictures.c_str())) {
        return "cannot enter the pictures directory " + pictures;
    }
    if (!my_pictures) {
        return "";
    }
    const std::string bundled = bundled_pictures_folder();
    if (bundled.empty()) {
        // Not fatal: the player's folder may already hold pictures.
        std::fputs("vorlan: the bundled pictures are not where the game expects them\n", stderr);
    }
    return enter_player_pictures(bundled);
}

}  // namespace host
