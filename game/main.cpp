// The entry point: the program's own options, then a run in a window.
#include <cstdio>

#include "game/command_line.h"
#include "game/dropped_photos.h"
#include "game/run.h"
#include "host/my_pictures.h"
#include "host/picture_folders.h"
#include "host/sdl/sdl_backend.h"
#include "machine/files.h"

int main(int argc, char** argv) {
    CommandLine line = parse_command_line(argc, argv);
    if (!line.error.empty()) {
        std::fprintf(stderr, "vorlan: %s\n%s", line.error.c_str(), usage_text);
        return 2;
    }
    if (line.help) {
        std::fputs(usage_text, stdout);
        return 0;
    }
    if (line.version) {
        std::printf("vorlan %s\n", VORLAN_VERSION);
        return 0;
    }
    if (!line.pictures.empty() && !machine::change_directory(line.pictures.c_str())) {
        std::fprintf(stderr, "vorlan: cannot enter the pictures directory %s\n",
                     line.pictures.c_str());
        return 2;
    }
    if (line.my_pictures) {
        const std::string bundled = host::bundled_pictures_folder();
        if (bundled.empty()) {
            std::fputs("vorlan: the bundled pictures are not where the game expects them\n",
                       stderr);
        }
        std::string error = enter_player_pictures(bundled);
        if (!error.empty()) {
            std::fprintf(stderr, "vorlan: %s\n", error.c_str());
            return 2;
        }
    }
    // A photo dropped on the window joins the pictures of the folder the game plays in.
    DroppedPhotos dropped_photos(".");
    host::SdlOptions options;
    options.fullscreen = line.fullscreen;
    options.scale = line.scale;
    options.file_dropped = [&dropped_photos](const char* path) { dropped_photos.dropped(path); };
    auto backend = host::make_sdl_backend(options);
    return run_program(argc, argv, *backend, line.speed);
}
