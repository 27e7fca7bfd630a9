// The browser backend: the game on the page's canvas, keyboard, mouse and touch through the
// browser's events, the speaker through Web Audio, and virtual time held to the browser's clock.
#pragma once

#include <memory>

#include "machine/backend.h"

namespace platform {

std::unique_ptr<Backend> make_web_backend();

}  // namespace platform
