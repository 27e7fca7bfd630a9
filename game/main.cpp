// The entry point: the program's own options, the folder to play in, then a run in a window.
#include <cstdio>
#include <string>

#include "game/command_line.h"
#include "game/window_run.h"
#include "host/my_pictures.h"
#include "host/playing_folder.h"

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
    std::string error = host::enter_playing_folder(line.pictures, line.my_pictures);
    if (!error.empty()) {
        std::fprintf(stderr, "vorlan: %s\n", error.c_str());
        return 2;
    }
    // The game will only say "NO GRF FILE"; a player at a terminal learns where to look.
    std::string hint = missing_pictures_hint(line.my_pictures);
    if (!hint.empty()) {
        std::fprintf(stderr, "vorlan: %s\n", hint.c_str());
    }
    return run_in_window(argc, argv, line);
}
