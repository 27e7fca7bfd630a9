// F12: the visual page saved as a PNG at its own resolution.
#include "host/sdl/screenshot.h"

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "host/image_file.h"
#include "host/screenshot_file.h"
#include "host/sdl/window_notice.h"
#include "machine/graphics/presentation.h"

namespace host {
namespace {

// Filled by set_screenshot_folders; while it is empty, save_screenshot asks screenshot_folders()
// instead.
std::vector<std::string> folders_to_try;

// On standard error for a terminal, and in the window's title for everyone else.
void tell(const std::string& text) {
    std::fprintf(stderr, "vorlan: %s\n", text.c_str());
    std::string shown = text;
    // Only the window notice gets a capital first letter, and the stderr line keeps the lowercase
    // form; the text must not be empty, and every call here passes a non-empty literal.
    shown[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(shown[0])));
    show_notice(shown);
}

}  // namespace

void set_screenshot_folders(const std::vector<std::string>& folders) {
    folders_to_try = folders;
}

void save_screenshot() {
    RgbImage picture = screen_picture(machine::visual_frame());
    if (picture.width == 0) {
        tell("screenshot not saved: nothing on the screen to save");
        return;
    }
    SavedFile saved =
        save_numbered_png(folders_to_try.empty() ? screenshot_folders() : folders_to_try,
                          [&picture](const std::string& path, std::string& error) {
                              return save_png(path.c_str(), picture, error);
                          });
    // An empty path means no folder took the file, and `refused` then holds the reason shown to
    // the player.
    if (saved.path.empty()) {
        tell("screenshot not saved: " + saved.refused);
        return;
    }
    // If no absolute path can be made, the path as saved is shown instead of failing.
    std::error_code failed;
    const std::filesystem::path shown = std::filesystem::absolute(saved.path, failed);
    const std::string where = failed ? saved.path : shown.lexically_normal().string();
    // When `moved` is set, the file was still saved, and the refusal text follows the path in
    // parentheses.
    if (saved.moved) {
        tell("screenshot saved as " + where + " (" + saved.refused + ")");
    } else {
        tell("screenshot saved as " + where);
    }
}

}  // namespace host
