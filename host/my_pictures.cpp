// The player's pictures folder: found, made and seeded on first use, then played in.
#include "host/my_pictures.h"

#include "host/picture_folders.h"
#include "host/player_folders.h"
#include "machine/files.h"

std::string enter_player_pictures(const std::string& bundled) {
    const std::string folder = host::player_pictures_folder();
    if (folder.empty()) {
        return "no folder for your pictures: neither XDG_DATA_HOME nor HOME is an absolute "
               "path";
    }
    std::string error = host::seed_pictures_folder(folder, bundled);
    if (!error.empty()) {
        return "cannot make your pictures folder: " + error;
    }
    if (!machine::change_directory(folder.c_str())) {
        return "cannot enter your pictures folder " + folder;
    }
    return {};
}
