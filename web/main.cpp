// The browser's entry point: the picture folder, then one run of the game on the page.
#include <emscripten.h>

#include <cstdio>
#include <string>

#include "game/run.h"
#include "host/web/picture_folder.h"
#include "host/web/web_backend.h"

namespace {

// clang-format off
EM_JS(void, tell_page_program_ended, (int status), {
    if (Module.onProgramEnd) {
        Module.onProgramEnd(status);
    }
});
// clang-format on

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    int status = 1;
    if (!host::enter_picture_folder(error)) {
        std::printf("vorlan: %s\n", error.c_str());
    } else {
        auto backend = host::make_web_backend();
        status = run_program(argc, argv, *backend);
    }
    std::fflush(stdout);
    tell_page_program_ended(status);
    return status;
}
