// `vorlan-grf render`: a picture file drawn by the game's own renderer on a display without a
// window, and the visual page written as PNG.
#include <filesystem>
#include <string>

#include "game/texts.h"
#include "grf_tool.h"
#include "headless_screen.h"
#include "host/image_file.h"
#include "in_directory.h"
#include "machine/files.h"
#include "machine/graphics/presentation.h"
#include "picture/renderer.h"
#include "state/display_metrics.h"

namespace fs = std::filesystem;

int grf_render(const char* in, const char* out_png, char display_letter) {
    // The letter is checked first, so a bad display letter fails before any file is looked at.
    if (!is_display_letter(display_letter)) {
        return tool_error(std::string("no display '") + display_letter +
                          "': one of C G E F H L M Q N V");
    }
    std::error_code error;
    // The output path is made absolute before the picture's directory is entered, since a relative
    // path would otherwise be resolved inside that directory.
    const std::string out = fs::absolute(out_png, error).string();
    const std::string name = file_name_of(in);
    // A path ending in '/' has an empty file name and so names no picture.
    if (name.empty()) {
        return tool_error(std::string("no picture file in '") + in + "'");
    }

    HeadlessScreen screen(display_letter);
    if (!screen.opened()) {
        return tool_error(std::string("cannot open display ") + display_letter);
    }
    PictureOutcome outcome{};
    {
        // The game opens pictures by their bare name in the current directory.
        InDirectory directory(directory_of(in));
        if (!directory.entered()) {
            return tool_error(std::string("cannot open ") + in + ": no such directory");
        }
        outcome = render_picture(maker_line, name.c_str(), display.outline_colour,
                                 display.ink_colour, display.x_divisor,
                                 static_cast<uint8_t>(display.y_divisor), display.colour_scheme);
    }
    if (!outcome.opened) {
        return tool_error(std::string("cannot open ") + in);
    }

    const machine::FrameView frame = machine::visual_frame();
    host::RgbImage image;
    image.width = frame.width;
    image.height = frame.height;
    image.rgb.resize(static_cast<size_t>(frame.width) * frame.height * 3);
    // The low four bits of each pixel select one of the 16 palette colours, packed as 0xRRGGBB and
    // split into three bytes: 0x102030 gives 16, 32 and 48.
    for (size_t p = 0; p < static_cast<size_t>(frame.width) * frame.height; ++p) {
        uint32_t rgb = frame.rgb[frame.pixels[p] & 15];
        image.rgb[3 * p] = static_cast<uint8_t>(rgb >> 16);
        image.rgb[3 * p + 1] = static_cast<uint8_t>(rgb >> 8);
        image.rgb[3 * p + 2] = static_cast<uint8_t>(rgb);
    }
    std::string save_error;
    if (!host::save_png(out.c_str(), image, save_error)) {
        return tool_error(save_error);
    }
    // The PNG is written even when the file fails its integrity test, so the image is still there
    // to look at; the exit status is 2.
    if (outcome.mismatch_count != 0) {
        return tool_error(std::string(in) + " fails its integrity test (" +
                              std::to_string(outcome.mismatch_count) +
                              " mismatches; vorlan-grf check tells which)",
                          2);
    }
    return 0;
}
