// Files dropped on the window, handed to whoever takes them.
#pragma once

#include <functional>

union SDL_Event;

namespace host {

using FileDropped = std::function<void(const char* path)>;

// Hands the path of a dropped file to `dropped`; frees what SDL gave with the drop.
void take_drop(const SDL_Event& event, const FileDropped& dropped);

}  // namespace host
