// What ties the window to the menu entry on a desktop: the window's class and its icon.
#pragma once

struct SDL_Surface;
struct SDL_Window;

namespace host {

// The menu entry's name without .desktop, which docks look for as the window's class.
extern const char* const desktop_app_id;

// Gives the windows to come that class, unless the player set SDL's own variables for it;
// it must run before video starts.
void claim_window_class();

// The icon the program carries (the packaged one), decoded; null with SDL's error set when it
// cannot be. The caller frees it.
SDL_Surface* load_window_icon();

// Shows the icon as the window's own; a window without it still works.
void show_window_icon(SDL_Window* window);

}  // namespace host
