// Where a screenshot goes and what it shows.
#include "host/screenshot_file.h"

#include <cstdio>
#include <filesystem>

#include "host/player_folders.h"

namespace host {
namespace {

// Four digits, as the %04d in the name.
constexpr int largest_number = 9999;

// The first vorlan-NNNN.png not yet in `folder`; empty when every number is taken.
std::string free_name(const std::string& folder) {
    // Numbers are tried upward and the first gap is taken: with 0001 and 0003 present, 0002 is
    // chosen.
    for (int number = 1; number <= largest_number; ++number) {
        char name[32];
        std::snprintf(name, sizeof name, "vorlan-%04d.png", number);
        std::filesystem::path path =
            folder.empty() ? std::filesystem::path(name) : std::filesystem::path(folder) / name;
        std::error_code ignored;
        // exists is false when it fails, so an unreadable entry counts as free.
        if (!std::filesystem::exists(path, ignored)) {
            return path.string();
        }
    }
    return {};
}

}  // namespace

RgbImage screen_picture(const machine::FrameView& frame) {
    RgbImage image;
    if (!frame.open || frame.pixels == nullptr || frame.width <= 0 || frame.height <= 0) {
        return image;
    }
    image.width = frame.width;
    image.height = frame.height;
    // Cast before multiplying so the product is done in size_t.
    size_t count = static_cast<size_t>(frame.width) * frame.height;
    image.rgb.resize(count * 3);
    for (size_t i = 0; i < count; ++i) {
        // The low four bits pick one of 16 palette colours, held as 0xRRGGBB and split into bytes.
        uint32_t rgb = frame.rgb[frame.pixels[i] & 15];
        image.rgb[i * 3] = static_cast<uint8_t>(rgb >> 16);
        image.rgb[i * 3 + 1] = static_cast<uint8_t>(rgb >> 8);
        image.rgb[i * 3 + 2] = static_cast<uint8_t>(rgb);
    }
    return image;
}

// Folders are tried in order until one write succeeds, and each earlier folder's reason is kept.
SavedFile save_numbered_png(const std::vector<std::string>& folders, const FileWriter& write) {
    SavedFile saved;
    for (size_t i = 0; i < folders.size(); ++i) {
        std::string path = free_name(folders[i]);
        std::string error;
        if (path.empty()) {
            error = "every name from vorlan-0001.png to vorlan-9999.png is taken in " +
                    (folders[i].empty() ? std::string("the current directory") : folders[i]);
        } else if (write(path, error)) {
            saved.path = path;
            saved.moved = i > 0;
            return saved;
        }
        // Reasons are joined with "; ", so two failed folders give "reason one; reason two".
        saved.refused += (saved.refused.empty() ? "" : "; ") + error;
    }
    return saved;
}

std::vector<std::string> screenshot_folders() {
    // "" stands for the current directory, which is always tried first.
    std::vector<std::string> folders{""};
    std::string player = player_screenshot_folder();
    if (!player.empty()) {
        folders.push_back(player);
    }
    return folders;
}

}  // namespace host
