// The player's pictures folder: found, made and seeded on first use, then played in.
#include "host/my_pictures.h"

#include <filesystem>
#include <system_error>

#include "host/picture_folders.h"
#include "host/player_folders.h"
#include "machine/files.h"

// Returns an empty string once the folder is found, seeded with the bundled pictures and made the
// current directory, in that order; the first step that fails returns its message and the later
// steps are not tried.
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

// Empty when the current directory already holds a *.GRF; otherwise a hint that names where the
// player's own pictures are and how to play them.
std::string missing_pictures_hint(bool playing_my_pictures) {
    // The picture list's own search and pattern, so that the hint and "NO GRF FILE" agree.
    machine::DirectorySearch search;
    if (search.find_first("*.GRF")) {
        return {};
    }
    std::error_code error;
    // The error_code overload reports failure instead of throwing, and the hint then names the
    // directory generically.
    std::string here = std::filesystem::current_path(error).string();
    if (error) {
        here = "the current directory";
    }
    if (playing_my_pictures) {
        return "your pictures folder " + here +
               " has no pictures (*.GRF); drop a PNG or JPEG photo on the window, or make one "
               "with vorlan-grf make PHOTO";
    }
    const std::string mine = host::player_pictures_folder();
    if (mine.empty()) {
        return "no pictures (*.GRF) in " + here + "; --pictures DIR plays those of another folder";
    }
    std::string hint = "no pictures (*.GRF) in " + here + "; your own pictures are in " + mine +
                       ", and vorlan --my-pictures plays them";
    // On error is_directory returns false, so the note about making the folder is added then too.
    if (!std::filesystem::is_directory(mine, error)) {
        hint += " (the folder is made on first use, with the bundled pictures)";
    }
    return hint;
}
