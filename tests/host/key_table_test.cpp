// The browser keyboard as the game reads it: typed characters, named keys, control letters and
// the page's own keys.
#include "host/web/key_table.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using host::alt_held;
using host::control_held;
using host::meta_held;
using host::PageKey;
using host::shift_held;
using machine::DosKey;

struct Press {
    const char* key;
    unsigned modifiers;
    std::optional<DosKey> expected;
};

DosKey character(int ascii) {
    return DosKey{static_cast<uint8_t>(ascii), 0};
}

DosKey extended(int scan) {
    return DosKey{0, static_cast<uint8_t>(scan)};
}

TEST(BrowserKeys, KeyEventsGiveDosCodes) {
    const Press presses[] = {
        // Typed characters as the layout gives them, the shifted ones included.
        {"a", 0, character('a')},
        {"K", host::shift_held, character('K')},
        {" ", 0, character(' ')},
        {"~", host::shift_held, character('~')},
        {"7", 0, character('7')},
        // AltGr arrives as Control with Alt and types what it shows.
        {"@", host::control_held | host::alt_held, character('@')},
        {"Enter", 0, character(13)},
        {"Enter", host::control_held, character(13)},
        {"Escape", 0, character(27)},
        {"Backspace", 0, character(8)},
        {"Tab", host::shift_held, character(9)},
        {"Home", 0, extended(71)},
        {"ArrowUp", 0, extended(72)},
        {"PageUp", 0, extended(73)},
        {"ArrowLeft", 0, extended(75)},
        // The keypad's middle key with Num Lock off.
        {"Clear", 0, extended(76)},
        {"ArrowRight", 0, extended(77)},
        {"End", 0, extended(79)},
        {"ArrowDown", 0, extended(80)},
        {"PageDown", 0, extended(81)},
        {"Insert", 0, extended(82)},
        {"Delete", 0, extended(83)},
        {"F1", 0, extended(59)},
        {"F10", 0, extended(68)},
        {"a", host::control_held, character(1)},
        {"Z", host::control_held | host::shift_held, character(26)},
        // Nothing for the game: modifiers alone, characters beyond ASCII, dead keys, the
        // system key's shortcuts, Alt with a letter, control with a digit.
        {"Shift", host::shift_held, std::nullopt},
        {"Control", host::control_held, std::nullopt},
        {"\xc3\xa9", 0, std::nullopt},
        {"Dead", 0, std::nullopt},
        {"c", host::meta_held, std::nullopt},
        {"x", host::alt_held, std::nullopt},
        {"1", host::control_held, std::nullopt},
        {"Unidentified", 0, std::nullopt},
        {"", 0, std::nullopt},
    };
    for (const Press& press : presses) {
        EXPECT_EQ(host::browser_key(press.key, press.modifiers), press.expected)
            << "key \"" << press.key << "\" modifiers " << press.modifiers;
    }
}

TEST(BrowserKeys, PageKeepsFullScreenAndSaveKeys) {
    struct Case {
        const char* key;
        unsigned modifiers;
        PageKey expected;
    };
    const Case cases[] = {
        {"F11", 0, PageKey::toggle_fullscreen},
        {"Enter", host::alt_held, PageKey::toggle_fullscreen},
        {"F12", 0, PageKey::save_screen},
        {"Enter", 0, PageKey::none},
        {"Enter", host::control_held | host::alt_held, PageKey::none},
        {"F10", 0, PageKey::none},
        {"a", 0, PageKey::none},
        // Tab leaves the screen for the page's controls, Shift+Tab too.
        {"Tab", 0, PageKey::move_focus},
        {"Tab", shift_held, PageKey::move_focus},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(host::page_key(c.key, c.modifiers), c.expected)
            << "key \"" << c.key << "\" modifiers " << c.modifiers;
    }
}

}  // namespace
