// `vorlan-grf make`: a photo file becomes a picture file, under the name given or under one of
// its own in the player's pictures folder.
#include <cstdio>
#include <string>

#include "game/photo_import.h"
#include "grf_tool.h"
#include "photo/picture_name.h"
#include "platform/folder_files.h"
#include "platform/picture_folders.h"
#include "platform/player_folders.h"

int grf_make(const char* source, const char* out, const MakeOptions& options) {
    PictureSettings settings;
    settings.width = options.width;
    settings.height = options.height;
    settings.label = options.label;
    settings.fit = options.fit;
    MadePicture made;
    std::string error, written;
    if (out == nullptr || out[0] == '\0') {
        const std::string folder = platform::player_pictures_folder();
        if (folder.empty()) {
            return tool_error(
                "no pictures folder: neither XDG_DATA_HOME nor HOME is set; "
                "give an output name");
        }
        // Made here first, the folder still gets the bundled pictures the game would give it.
        error = platform::seed_pictures_folder(folder, platform::bundled_pictures_folder());
        if (!error.empty()) {
            return tool_error("cannot make your pictures folder: " + error);
        }
        if (!import_photo(source, folder, settings, written, made, error)) {
            return tool_error(error);
        }
    } else {
        const std::string name = file_name_of(out);
        if (!is_picture_file_name(name)) {
            return tool_error("'" + name +
                              "' is not a name the game lists: up to 8 letters or digits, "
                              "then .GRF");
        }
        if (!picture_from_photo_file(source, name, settings, made, error) ||
            !platform::write_whole_file(out, made.bytes, false, error)) {
            return tool_error(error);
        }
        written = out;
    }
    if (!options.quiet) {
        std::printf("%s: %d regions in %d colours, %zu bytes\n", written.c_str(), made.regions,
                    made.colours, made.bytes.size());
    }
    return 0;
}
