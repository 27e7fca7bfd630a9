// From the browser's key events to the keystrokes a DOS program reads.
#include "host/web/key_table.h"

#include <cstring>

namespace host {
namespace {

struct NamedKey {
    const char* name;
    machine::DosKey code;
};

constexpr NamedKey named_keys[] = {
    {"Enter", {13, 0}},      {"Escape", {27, 0}},    {"Esc", {27, 0}},     {"Backspace", {8, 0}},
    {"Tab", {9, 0}},         {"Home", {0, 71}},      {"ArrowUp", {0, 72}}, {"Up", {0, 72}},
    {"PageUp", {0, 73}},     {"ArrowLeft", {0, 75}}, {"Left", {0, 75}},    {"Clear", {0, 76}},
    {"ArrowRight", {0, 77}}, {"Right", {0, 77}},     {"End", {0, 79}},     {"ArrowDown", {0, 80}},
    {"Down", {0, 80}},       {"PageDown", {0, 81}},  {"Insert", {0, 82}},  {"Delete", {0, 83}},
    {"Del", {0, 83}},        {"F1", {0, 59}},        {"F2", {0, 60}},      {"F3", {0, 61}},
    {"F4", {0, 62}},         {"F5", {0, 63}},        {"F6", {0, 64}},      {"F7", {0, 65}},
    {"F8", {0, 66}},         {"F9", {0, 67}},        {"F10", {0, 68}},
};

bool only(unsigned modifiers, unsigned wanted) {
    return (modifiers & (control_held | alt_held | meta_held)) == wanted;
}

}  // namespace

PageKey page_key(const char* key, unsigned modifiers) {
    if (std::strcmp(key, "F11") == 0 ||
        (std::strcmp(key, "Enter") == 0 && only(modifiers, alt_held))) {
        return PageKey::toggle_fullscreen;
    }
    if (std::strcmp(key, "F12") == 0) {
        return PageKey::save_screen;
    }
    if (std::strcmp(key, "Tab") == 0 && only(modifiers, 0)) {
        return PageKey::move_focus;
    }
    return PageKey::none;
}

std::optional<machine::DosKey> browser_key(const char* key, unsigned modifiers) {
    if ((modifiers & meta_held) != 0) {
        return std::nullopt;
    }
    bool control = (modifiers & control_held) != 0;
    bool alt = (modifiers & alt_held) != 0;
    // A one-byte key value is a printable ASCII character; anything else is a name or a
    // character beyond ASCII, which the game cannot show.
    if (key[0] != '\0' && key[1] == '\0') {
        char c = key[0];
        if (control && !alt) {
            if (c >= 'a' && c <= 'z') {
                return machine::DosKey{static_cast<uint8_t>(c - 'a' + 1), 0};
            }
            if (c >= 'A' && c <= 'Z') {
                return machine::DosKey{static_cast<uint8_t>(c - 'A' + 1), 0};
            }
            return std::nullopt;
        }
        // Control with Alt is AltGr on many layouts: it types the character it shows.
        if (alt && !control) {
            return std::nullopt;
        }
        if (c >= 32 && c <= 126) {
            return machine::DosKey{static_cast<uint8_t>(c), 0};
        }
        return std::nullopt;
    }
    for (const NamedKey& named : named_keys) {
        if (std::strcmp(named.name, key) == 0) {
            return named.code;
        }
    }
    return std::nullopt;
}

}  // namespace host
