// F12: the visual page saved as a PNG at its own resolution.
#include "host/sdl/screenshot.h"

#include <cstdio>
#include <string>

#include "host/image_file.h"
#include "host/screenshot_file.h"
#include "machine/graphics/presentation.h"

namespace host {

void save_screenshot() {
    RgbImage picture = screen_picture(machine::visual_frame());
    if (picture.width == 0) {
        std::fprintf(stderr, "vorlan: screenshot not saved: nothing on the screen to save\n");
        return;
    }
    SavedFile saved = save_numbered_png(screenshot_folders(),
                                        [&picture](const std::string& path, std::string& error) {
                                            return save_png(path.c_str(), picture, error);
                                        });
    if (saved.path.empty()) {
        std::fprintf(stderr, "vorlan: screenshot not saved: %s\n", saved.refused.c_str());
    } else if (saved.moved) {
        std::fprintf(stderr, "vorlan: screenshot saved as %s (%s)\n", saved.path.c_str(),
                     saved.refused.c_str());
    } else {
        std::fprintf(stderr, "vorlan: screenshot saved as %s\n", saved.path.c_str());
    }
}

}  // namespace host
