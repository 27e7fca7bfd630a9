// A display of the game opened without a window.
#include "headless_screen.h"

#include <cctype>
#include <cstring>
#include <string>

#include "game/display_setup.h"
#include "machine/clock.h"
#include "machine/console.h"
#include "machine/graphics/graphics.h"
#include "state/display_metrics.h"

HeadlessScreen::HeadlessScreen(char letter) {
    // Installed before the letter check, so the destructor's reset to null pairs with it even for
    // a refused letter.
    machine::set_backend(&backend_);
    if (!is_display_letter(letter)) {
        return;
    }
    machine::clock_reset();
    display.reset();
    // The letter goes in as the one argument after the program name, as the game's own command
    // line would give it.
    std::string program = "vorlan-grf", argument(1, letter);
    char* argv[] = {program.data(), argument.data(), nullptr};
    // A ProgramExit from display_setup means the display could not be opened; it leaves opened()
    // false.
    try {
        display_setup(2, argv);
        opened_ = true;
    } catch (const machine::ProgramExit&) {
        opened_ = false;
    }
}

HeadlessScreen::~HeadlessScreen() {
    closegraph();
    machine::set_backend(nullptr);
}

bool is_display_letter(char letter) {
    // strchr would match the string's terminator for '\0', so that letter is ruled out first.
    return letter != '\0' && std::strchr("CGEFHLMQNV", letter) != nullptr;
}
