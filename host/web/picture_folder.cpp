// The browser's picture folder.
#include "host/web/picture_folder.h"

#include <emscripten.h>

#include <filesystem>
#include <system_error>

#include "machine/files.h"

namespace host {
namespace {

// clang-format off
// The game sleeps while the page reads its storage; a call made while the game already sleeps
// (the page asking the game something) or with nothing to wait for returns at once. Waking, the
// game comes back through here, which must then hand over to the wake-up as a sleep does.
EM_JS(void, picture_folder_refresh, (int listing), {
    var pictures = Module.vorlanPictures;
    if (Asyncify.state === Asyncify.State.Normal &&
        (!pictures || Asyncify.currData || !pictures.mustWait(!!listing))) {
        return;
    }
    Asyncify.handleSleep(function(wakeUp) {
        pictures.refresh(!!listing).then(wakeUp, function(error) {
            console.warn('The picture folder could not be brought up to date:', error);
            wakeUp();
        });
    });
});
// clang-format on

}  // namespace

bool enter_picture_folder(std::string& error) {
    std::error_code failed;
    std::filesystem::create_directories(picture_folder, failed);
    if (failed) {
        error = "cannot set up the picture folder: " + failed.message();
        return false;
    }
    if (!machine::change_directory(picture_folder)) {
        error = std::string("cannot enter the picture folder ") + picture_folder;
        return false;
    }
    return true;
}

void bring_picture_folder_up_to_date(bool listing) {
    picture_folder_refresh(listing ? 1 : 0);
}

}  // namespace host
