// A display of the game opened without a window, and the colours that displays show.
#include "headless_screen.h"

#include <cctype>
#include <cstring>
#include <string>

#include "state/display_metrics.h"
#include "game/display_setup.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/graphics/graphics.h"
#include "platform/graphics/presentation.h"

HeadlessScreen::HeadlessScreen(char letter) {
    platform::set_backend(&backend_);
    if (!is_display_letter(letter)) {
        return;
    }
    platform::clock_reset();
    display.reset();
    std::string program = "vorlan-grf", argument(1, letter);
    char* argv[] = {program.data(), argument.data(), nullptr};
    try {
        display_setup(2, argv);
        opened_ = true;
    } catch (const platform::ProgramExit&) {
        opened_ = false;
    }
}

HeadlessScreen::~HeadlessScreen() {
    closegraph();
    platform::set_backend(nullptr);
}

bool is_display_letter(char letter) {
    return letter != '\0' && std::strchr("CGEFHLMQNV", letter) != nullptr;
}

std::array<uint32_t, 64> ega_colours() {
    std::array<uint32_t, 64> colours{};
    HeadlessScreen screen('E');
    for (int16_t value = 0; value < 64; ++value) {
        setpalette(1, value);
        colours[value] = platform::visual_frame().rgb[1];
    }
    return colours;
}

std::array<uint32_t, 4> four_colour_colours(uint8_t mode, uint8_t background) {
    HeadlessScreen screen('C');
    setgraphmode(mode);
    setpalette(0, background);
    const platform::FrameView frame = platform::visual_frame();
    return {frame.rgb[0], frame.rgb[1], frame.rgb[2], frame.rgb[3]};
}
