// Files dropped on the window, handed to whoever takes them.
#include "host/sdl/drops.h"

#include <SDL.h>

namespace host {

void take_drop(const SDL_Event& event, const FileDropped& dropped) {
    // Text dragged onto the window is no photo, but it is ours to free as well.
    if (event.type == SDL_DROPFILE && dropped && event.drop.file != nullptr) {
        dropped(event.drop.file);
    }
    SDL_free(event.drop.file);
}

}  // namespace host
