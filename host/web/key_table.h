// From the browser's key events to the keystrokes a DOS program reads. Works on the event's
// `key` text and modifier flags only, so it is plain code that runs anywhere.
#pragma once

#include <optional>

#include "machine/key_buffer.h"

namespace host {

// Modifier flags of a browser key event.
constexpr unsigned shift_held = 1;
constexpr unsigned control_held = 2;
constexpr unsigned alt_held = 4;
constexpr unsigned meta_held = 8;

enum class PageKey { none, toggle_fullscreen, save_screen, move_focus };

// The keys the page keeps for itself (F11, Alt+Enter, F12, and Tab, which moves the focus from
// the screen to the page's other controls); the game never sees them.
PageKey page_key(const char* key, unsigned modifiers);

// The keystroke a key event gives the game, if any. `key` is the event's key value: the
// character typed in the player's layout, or a name such as "ArrowUp". Keys held with the
// system key (Meta) belong to the browser.
std::optional<machine::DosKey> browser_key(const char* key, unsigned modifiers);

}  // namespace host
