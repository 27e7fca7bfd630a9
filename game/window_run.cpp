// A run of the game in a window, with photos dropped on it made into pictures meanwhile.
#include "game/window_run.h"

#include "game/dropped_photos.h"
#include "game/run.h"
#include "host/sdl/sdl_backend.h"

int run_in_window(int argc, char** argv, const CommandLine& line) {
    // A photo dropped on the window joins the pictures of the folder the game plays in. The
    // converter outlives the window, which hands it paths until it closes.
    DroppedPhotos dropped_photos(".");
    host::SdlOptions options;
    options.fullscreen = line.fullscreen;
    options.scale = line.scale;
    options.file_dropped = [&dropped_photos](const char* path) { dropped_photos.dropped(path); };
    auto backend = host::make_sdl_backend(options);
    return run_program(argc, argv, *backend, line.speed);
}
