// The browser's picture folder.
#include "host/web/picture_folder.h"

#include <emscripten.h>

#include <filesystem>
#include <system_error>

#include "machine/files.h"

namespace host {
namespace {

// clang-format off
EM_JS(void, picture_folder_sync, (), {
    if (Module.savePictures) {
        Module.savePictures();
    }
});
// clang-format on

}  // namespace

bool enter_picture_folder(std::string& error) {
    namespace fs = std::filesystem;
    std::error_code failed;
    fs::create_directories(picture_folder, failed);
    bool copied = false;
    for (fs::directory_iterator it(bundled_pictures, failed), end; !failed && it != end;
         it.increment(failed)) {
        fs::path target = fs::path(picture_folder) / it->path().filename();
        if (!fs::exists(target, failed)) {
            copied |= fs::copy_file(it->path(), target, failed);
        }
    }
    if (failed) {
        error = "cannot set up the picture folder: " + failed.message();
        return false;
    }
    if (!machine::change_directory(picture_folder)) {
        error = std::string("cannot enter the picture folder ") + picture_folder;
        return false;
    }
    if (copied) {
        save_picture_folder();
    }
    return true;
}

void save_picture_folder() {
    picture_folder_sync();
}

}  // namespace host
