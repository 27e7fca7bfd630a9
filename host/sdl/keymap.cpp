// From SDL's keys and typed text to the keystrokes a DOS program reads.
#include "host/sdl/keymap.h"

#include <SDL.h>

namespace host {
namespace {

struct ExtendedKey {
    SDL_Scancode scancode;
    uint8_t scan;
};

constexpr ExtendedKey editing_keys[] = {
    {SDL_SCANCODE_HOME, 71},   {SDL_SCANCODE_UP, 72},       {SDL_SCANCODE_PAGEUP, 73},
    {SDL_SCANCODE_LEFT, 75},   {SDL_SCANCODE_RIGHT, 77},    {SDL_SCANCODE_END, 79},
    {SDL_SCANCODE_DOWN, 80},   {SDL_SCANCODE_PAGEDOWN, 81}, {SDL_SCANCODE_INSERT, 82},
    {SDL_SCANCODE_DELETE, 83}, {SDL_SCANCODE_F1, 59},       {SDL_SCANCODE_F2, 60},
    {SDL_SCANCODE_F3, 61},     {SDL_SCANCODE_F4, 62},       {SDL_SCANCODE_F5, 63},
    {SDL_SCANCODE_F6, 64},     {SDL_SCANCODE_F7, 65},       {SDL_SCANCODE_F8, 66},
    {SDL_SCANCODE_F9, 67},     {SDL_SCANCODE_F10, 68},
};

// With Num Lock off the keypad moves the cursor; with it on, its digits arrive as text.
constexpr ExtendedKey keypad_keys[] = {
    {SDL_SCANCODE_KP_7, 71}, {SDL_SCANCODE_KP_8, 72},      {SDL_SCANCODE_KP_9, 73},
    {SDL_SCANCODE_KP_4, 75}, {SDL_SCANCODE_KP_5, 76},      {SDL_SCANCODE_KP_6, 77},
    {SDL_SCANCODE_KP_1, 79}, {SDL_SCANCODE_KP_2, 80},      {SDL_SCANCODE_KP_3, 81},
    {SDL_SCANCODE_KP_0, 82}, {SDL_SCANCODE_KP_PERIOD, 83},
};

bool is_enter(int scancode) {
    return scancode == SDL_SCANCODE_RETURN || scancode == SDL_SCANCODE_KP_ENTER;
}

}  // namespace

WindowKey window_key(int scancode, unsigned modifiers) {
    if (scancode == SDL_SCANCODE_F11 || (is_enter(scancode) && (modifiers & KMOD_ALT) != 0)) {
        return WindowKey::toggle_fullscreen;
    }
    if (scancode == SDL_SCANCODE_F12) {
        return WindowKey::screenshot;
    }
    return WindowKey::none;
}

std::optional<machine::DosKey> key_press(int scancode, int keycode, unsigned modifiers) {
    // The character goes to the buffer; a DOS program reading it never looks at the scan code.
    if (is_enter(scancode)) {
        return machine::DosKey{13, 0};
    }
    switch (scancode) {
        case SDL_SCANCODE_ESCAPE:
            return machine::DosKey{27, 0};
        case SDL_SCANCODE_BACKSPACE:
            return machine::DosKey{8, 0};
        case SDL_SCANCODE_TAB:
            return machine::DosKey{9, 0};
        default:
            break;
    }
    for (const ExtendedKey& key : editing_keys) {
        if (key.scancode == scancode) {
            return machine::DosKey{0, key.scan};
        }
    }
    if ((modifiers & KMOD_NUM) == 0) {
        for (const ExtendedKey& key : keypad_keys) {
            if (key.scancode == scancode) {
                return machine::DosKey{0, key.scan};
            }
        }
    }
    // Control letters give no text; the letter is the one the layout puts on the key.
    bool control = (modifiers & KMOD_CTRL) != 0 && (modifiers & KMOD_ALT) == 0;
    if (control && keycode >= SDLK_a && keycode <= SDLK_z) {
        return machine::DosKey{static_cast<uint8_t>(keycode - SDLK_a + 1), 0};
    }
    return std::nullopt;
}

std::string typed_characters(const char* utf8) {
    std::string characters;
    // Bytes of a character beyond ASCII are all 0x80 or above, so they drop out one by one.
    for (const char* c = utf8; *c != '\0'; ++c) {
        auto byte = static_cast<unsigned char>(*c);
        if (byte >= 32 && byte <= 126) {
            characters += static_cast<char>(byte);
        }
    }
    return characters;
}

}  // namespace host
