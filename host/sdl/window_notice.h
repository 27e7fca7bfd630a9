// Short news for a player who started the game without a terminal: a picture added from a
// drop, a screenshot saved. Shown in the window's title for a few seconds.
#pragma once

#include <string>

struct SDL_Window;

namespace host {

// From any thread; the newest notice wins.
void show_notice(const std::string& text);

// On the window's thread at each frame: puts a new notice in the title, and the game's name
// back when it has been shown long enough.
void update_window_title(SDL_Window* window);

}  // namespace host
