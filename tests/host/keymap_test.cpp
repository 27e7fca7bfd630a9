// The desktop keyboard as the game reads it: special keys, extended keys, control letters, the
// window's own keys and typed text.
#include "host/sdl/keymap.h"

#include <SDL2/SDL_keycode.h>
#include <gtest/gtest.h>

#include <optional>

namespace {

using host::WindowKey;
using machine::DosKey;

// One key event: the physical scancode, the layout's keycode and SDL modifier bits; an empty
// expected means key_press gives the game nothing.
struct Press {
    SDL_Scancode scancode;
    SDL_Keycode keycode;
    unsigned modifiers;
    std::optional<DosKey> expected;
};

// An ordinary key: its ASCII code with scan code 0.
DosKey character(int ascii) {
    return DosKey{static_cast<uint8_t>(ascii), 0};
}

// An extended key: ASCII 0 with the scan code, the form arrows and function keys take, as F1 gives
// 59.
DosKey extended(int scan) {
    return DosKey{0, static_cast<uint8_t>(scan)};
}

TEST(Keymap, KeyPressesGiveDosCodes) {
    // Modifiers decide some rows: KMOD_NUM leaves Right arrow at 77 but turns keypad 8 into
    // nothing. A control letter is its place in the alphabet, so a gives 1, c gives 3 and z gives
    // 26, with Shift making no difference; scancode Q with keycode a gives 1, so the keycode is
    // what counts. F11 and F12 give nothing here because the window keeps them.
    const Press presses[] = {
        {SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_NONE, character(13)},
        {SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, KMOD_NUM, character(13)},
        {SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, KMOD_NONE, character(27)},
        {SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, KMOD_NONE, character(8)},
        {SDL_SCANCODE_TAB, SDLK_TAB, KMOD_LSHIFT, character(9)},
        {SDL_SCANCODE_HOME, SDLK_HOME, KMOD_NONE, extended(71)},
        {SDL_SCANCODE_UP, SDLK_UP, KMOD_NONE, extended(72)},
        {SDL_SCANCODE_PAGEUP, SDLK_PAGEUP, KMOD_NONE, extended(73)},
        {SDL_SCANCODE_LEFT, SDLK_LEFT, KMOD_NONE, extended(75)},
        {SDL_SCANCODE_RIGHT, SDLK_RIGHT, KMOD_NUM, extended(77)},
        {SDL_SCANCODE_END, SDLK_END, KMOD_NONE, extended(79)},
        {SDL_SCANCODE_DOWN, SDLK_DOWN, KMOD_NONE, extended(80)},
        {SDL_SCANCODE_PAGEDOWN, SDLK_PAGEDOWN, KMOD_NONE, extended(81)},
        {SDL_SCANCODE_INSERT, SDLK_INSERT, KMOD_NONE, extended(82)},
        {SDL_SCANCODE_DELETE, SDLK_DELETE, KMOD_NONE, extended(83)},
        {SDL_SCANCODE_F1, SDLK_F1, KMOD_NONE, extended(59)},
        {SDL_SCANCODE_F5, SDLK_F5, KMOD_NONE, extended(63)},
        {SDL_SCANCODE_F10, SDLK_F10, KMOD_NONE, extended(68)},
        // The keypad moves the cursor with Num Lock off; with it on its digits are typed text.
        {SDL_SCANCODE_KP_7, SDLK_KP_7, KMOD_NONE, extended(71)},
        {SDL_SCANCODE_KP_8, SDLK_KP_8, KMOD_NONE, extended(72)},
        {SDL_SCANCODE_KP_5, SDLK_KP_5, KMOD_NONE, extended(76)},
        {SDL_SCANCODE_KP_3, SDLK_KP_3, KMOD_NONE, extended(81)},
        {SDL_SCANCODE_KP_0, SDLK_KP_0, KMOD_NONE, extended(82)},
        {SDL_SCANCODE_KP_PERIOD, SDLK_KP_PERIOD, KMOD_NONE, extended(83)},
        {SDL_SCANCODE_KP_8, SDLK_KP_8, KMOD_NUM, std::nullopt},
        {SDL_SCANCODE_KP_5, SDLK_KP_5, KMOD_NUM, std::nullopt},
        // Control letters follow the layout's letter, not the key's place.
        {SDL_SCANCODE_A, SDLK_a, KMOD_LCTRL, character(1)},
        {SDL_SCANCODE_Q, SDLK_a, KMOD_RCTRL, character(1)},
        {SDL_SCANCODE_Z, SDLK_z, KMOD_LCTRL | KMOD_LSHIFT, character(26)},
        {SDL_SCANCODE_C, SDLK_c, KMOD_LCTRL, character(3)},
        {SDL_SCANCODE_1, SDLK_1, KMOD_LCTRL, std::nullopt},
        // Printable keys wait for their text.
        {SDL_SCANCODE_A, SDLK_a, KMOD_NONE, std::nullopt},
        {SDL_SCANCODE_SPACE, SDLK_SPACE, KMOD_NONE, std::nullopt},
        {SDL_SCANCODE_V, SDLK_v, KMOD_LSHIFT, std::nullopt},
        {SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, KMOD_LSHIFT, std::nullopt},
        {SDL_SCANCODE_F11, SDLK_F11, KMOD_NONE, std::nullopt},
        {SDL_SCANCODE_F12, SDLK_F12, KMOD_NONE, std::nullopt},
    };
    // The message names the scancode and modifiers so a failing row can be found.
    for (const Press& p : presses) {
        EXPECT_EQ(host::key_press(p.scancode, p.keycode, p.modifiers), p.expected)
            << "scancode " << p.scancode << " with modifiers " << p.modifiers;
    }
}

// window_key takes no keycode: full screen comes from F11 or from Enter with either Alt, on the
// main keys or the keypad, and the screenshot from F12 with or without Shift; plain or Control
// Enter and Alt+F10 are left for the game.
TEST(Keymap, WindowKeepsFullScreenAndScreenshotKeys) {
    struct Case {
        SDL_Scancode scancode;
        unsigned modifiers;
        WindowKey expected;
    };
    const Case cases[] = {
        {SDL_SCANCODE_RETURN, KMOD_LALT, WindowKey::toggle_fullscreen},
        {SDL_SCANCODE_KP_ENTER, KMOD_RALT, WindowKey::toggle_fullscreen},
        {SDL_SCANCODE_F11, KMOD_NONE, WindowKey::toggle_fullscreen},
        {SDL_SCANCODE_F12, KMOD_NONE, WindowKey::screenshot},
        {SDL_SCANCODE_F12, KMOD_LSHIFT, WindowKey::screenshot},
        {SDL_SCANCODE_RETURN, KMOD_NONE, WindowKey::none},
        {SDL_SCANCODE_RETURN, KMOD_LCTRL, WindowKey::none},
        {SDL_SCANCODE_F10, KMOD_LALT, WindowKey::none},
        {SDL_SCANCODE_ESCAPE, KMOD_NONE, WindowKey::none},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(host::window_key(c.scancode, c.modifiers), c.expected)
            << "scancode " << c.scancode << " with modifiers " << c.modifiers;
    }
}

// Only printable ASCII passes: DEL (0x7f) and tab are dropped, and a multi-byte UTF-8 character is
// dropped whole while the characters around it stay, so the euro sign followed by 5 gives "5".
TEST(Keymap, TypedTextGivesPrintableAscii) {
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"a", "a"},
        {"V", "V"},
        {" ", " "},
        {"~", "~"},
        {"5", "5"},
        {"ab", "ab"},
        {"\x7f", ""},
        {"\t", ""},
        {"\xc3\xa9", ""},  // e with an acute accent
        {"\xe2\x82\xac"
         "5",
         "5"},  // the euro sign, then a digit
    };
    for (const Case& c : cases) {
        EXPECT_EQ(host::typed_characters(c.text), c.expected) << c.text;
    }
}

}  // namespace
