// A run of the game in a window, with photos dropped on it made into pictures meanwhile.
#include "game/window_run.h"

#include "game/dropped_photos.h"
#include "game/run.h"
#include "host/player_folders.h"
#include "host/sdl/sdl_backend.h"
#include "host/sdl/window_notice.h"

int run_in_window(int argc, char** argv, const CommandLine& line) {
    // A photo dropped on the window joins the pictures of the folder the game plays in. The
    // converter outlives the window, which hands it paths until it closes; what became of each
    // is told in the window's title, for a player started from the menu has no terminal.
    DroppedPhotos dropped_photos(
        ".", [](const DropOutcome& outcome) { host::show_notice(outcome.notice); });
    host::SdlOptions options;
    options.fullscreen = line.fullscreen;
    options.scale = line.scale;
    if (line.my_pictures) {
        // The folder played in holds the player's pictures, which screenshots would crowd.
        const std::string desktop = host::player_screenshot_folder();
        if (!desktop.empty()) {
            options.screenshot_folders = {desktop};
        }
    }
    options.file_dropped = [&dropped_photos](const char* path) { dropped_photos.dropped(path); };
    auto backend = host::make_sdl_backend(options);
    return run_program(argc, argv, *backend, line.speed);
}
