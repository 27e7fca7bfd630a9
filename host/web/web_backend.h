// The browser backend: the game on the page's canvas, keyboard, mouse and touch through the
// browser's events, the speaker through Web Audio, and virtual time held to the browser's clock.
#pragma once

#include <memory>

#include "machine/backend.h"

namespace host {

std::unique_ptr<machine::Backend> make_web_backend();

}  // namespace host
