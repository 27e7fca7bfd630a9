// The desktop backend: a window, keyboard, mouse and sound through SDL. Its header keeps SDL
// out of everything that includes it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "machine/backend.h"

namespace host {

struct SdlOptions {
    bool fullscreen = false;
    int scale = 0;  // window size as a whole multiple of 640 x 480; 0 fits the desktop
    // Told the path of each file dropped on the window; the backend does nothing else with it.
    std::function<void(const char* path)> file_dropped;
    // Where F12 saves, the first that takes the file (screenshot_folders() when empty).
    std::vector<std::string> screenshot_folders;
};

std::unique_ptr<machine::Backend> make_sdl_backend(const SdlOptions& options);

}  // namespace host
