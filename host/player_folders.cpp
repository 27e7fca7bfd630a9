// The player's folders, found the way the desktop finds them.
#include "host/player_folders.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

namespace host {
namespace {

// An environment variable, but only an absolute path counts, as the base-directory rules say.
std::string absolute_variable(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || value[0] != '/') {
        return {};
    }
    return value;
}

// XDG_PICTURES_DIR="$HOME/Pictures" from the user-dirs file, with $HOME expanded; empty when
// the file does not name one.
std::string desktop_pictures_dir(const std::string& home) {
    std::string config = absolute_variable("XDG_CONFIG_HOME");
    if (config.empty()) {
        config = home + "/.config";
    }
    std::ifstream file(config + "/user-dirs.dirs");
    std::string line;
    const std::string key = "XDG_PICTURES_DIR=\"";
    while (std::getline(file, line)) {
        if (line.rfind(key, 0) != 0 || line.size() < key.size() + 1 || line.back() != '"') {
            continue;
        }
        std::string path = line.substr(key.size(), line.size() - key.size() - 1);
        if (path.rfind("$HOME", 0) == 0) {
            path = home + path.substr(5);
        }
        return path.empty() || path[0] != '/' ? std::string{} : path;
    }
    return {};
}

}  // namespace

std::string player_pictures_folder() {
    std::string data = absolute_variable("XDG_DATA_HOME");
    if (data.empty()) {
        std::string home = absolute_variable("HOME");
        if (home.empty()) {
            return {};
        }
        data = home + "/.local/share";
    }
    return data + "/vorlan/pictures";
}

std::string player_screenshot_folder() {
    std::string home = absolute_variable("HOME");
    if (home.empty()) {
        return {};
    }
    std::string pictures = desktop_pictures_dir(home);
    std::error_code error;
    if (!pictures.empty() && fs::is_directory(pictures, error)) {
        return pictures;
    }
    return home;
}

}  // namespace host
