// `vorlan-grf make`: a photo file becomes a picture file, under the name given or under one of
// its own in the player's pictures folder.
#include <cstdio>
#include <string>

#include "alike_tiles.h"
#include "game/photo_import.h"
#include "grf_tool.h"
#include "host/folder_files.h"
#include "host/picture_folders.h"
#include "host/player_folders.h"
#include "photo/picture_name.h"

int grf_make(const char* source, const char* out, const MakeOptions& options) {
    PictureSettings settings;
    settings.width = options.width;
    settings.height = options.height;
    settings.label = options.label;
    settings.fit = options.fit;
    MadePicture made;
    std::string error, written;
    if (out == nullptr || out[0] == '\0') {
        const std::string folder = host::player_pictures_folder();
        if (folder.empty()) {
            return tool_error(
                "no pictures folder: neither XDG_DATA_HOME nor HOME is an absolute path; "
                "give an output name");
        }
        // Made here first, the folder still gets the bundled pictures the game would give it.
        error = host::seed_pictures_folder(folder, host::bundled_pictures_folder());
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
                              "' is not a name the game lists: up to 8 letters, digits, _ or "
                              "-, then .GRF");
        }
        if (!picture_from_photo_file(source, name, settings, made, error) ||
            !host::write_whole_file(out, made.bytes, false, error)) {
            return tool_error(error);
        }
        written = out;
    }
    std::vector<AlikeTiles> alike;
    if (!options.quiet || options.detail) {
        alike = find_alike_tiles(written);
    }
    // Marks go into all but one of each set of alike tiles, each at its own place in the tile;
    // a few rounds, as a mark for one grid size can make tiles of another alike.
    for (int round = 0; round < 4 && options.detail && !alike.empty(); ++round) {
        for (const AlikeTiles& grid : alike) {
            for (const std::vector<int>& group : grid.groups) {
                for (size_t i = 1; i < group.size(); ++i) {
                    const int spot = static_cast<int>(i - 1) % 25;
                    const int left = group[i] % grid.grid * grid.tile_width;
                    const int top = group[i] / grid.grid * grid.tile_height;
                    settings.marks.push_back({left + grid.tile_width * (1 + spot % 5) / 6,
                                              top + grid.tile_height * (1 + spot / 5) / 6});
                }
            }
        }
        if (!picture_from_photo_file(source, file_name_of(written), settings, made, error) ||
            !host::write_whole_file(written, made.bytes, false, error)) {
            return tool_error(error);
        }
        alike = find_alike_tiles(written);
    }
    if (!options.quiet) {
        std::printf("%s: %d regions in %d colours, %zu bytes\n", written.c_str(), made.regions,
                    made.colours, made.bytes.size());
        if (alike.empty()) {
            std::printf("no two tiles look alike on V, E or C at 3, 4, 6 or 7 tiles a side\n");
        } else {
            std::printf(
                "tiles (column,row) that look alike, which a player cannot tell apart%s:\n%s",
                options.detail ? "" : " (--detail marks them)", describe(alike).c_str());
        }
    }
    return 0;
}
