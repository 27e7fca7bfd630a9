// From SDL's keys and typed text to the keystrokes a DOS program reads. SDL's scancodes,
// keycodes and modifier bits are passed as plain integers, so this header stays free of SDL.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "machine/key_buffer.h"

namespace host {

enum class WindowKey { none, toggle_fullscreen, screenshot };

// The keys the window keeps for itself (Alt+Enter, F11, F12); the game never sees them.
WindowKey window_key(int scancode, unsigned modifiers);

// The keystroke a key press gives the game, if any. Printable characters are not among them:
// they come from text input, so that every keyboard layout types what its keys show.
std::optional<machine::DosKey> key_press(int scancode, int keycode, unsigned modifiers);

// The characters a piece of typed text gives the game: printable ASCII, in order.
std::string typed_characters(const char* utf8);

}  // namespace host
