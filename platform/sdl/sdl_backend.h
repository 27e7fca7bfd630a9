// The desktop backend: a window, keyboard, mouse and sound through SDL. Its header keeps SDL
// out of everything that includes it.
#pragma once

#include <memory>

#include "platform/backend.h"

namespace platform {

struct SdlOptions {
    bool fullscreen = false;
    int scale = 0;  // window size as a whole multiple of 640 x 480; 0 fits the desktop
};

std::unique_ptr<Backend> make_sdl_backend(const SdlOptions& options);

}  // namespace platform
