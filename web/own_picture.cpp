// The player's own pictures in the browser: a photo the page decoded becomes a picture file in
// the picture folder, converted and named as the picture tool does it.
#include <emscripten.h>

#include <cstdint>
#include <string>
#include <vector>

#include "host/folder_files.h"
#include "host/web/picture_folder.h"
#include "photo/photo_to_picture.h"
#include "photo/picture_name.h"

namespace {

// A photo the page hands over is reduced to this many pixels on its long side at most.
constexpr int largest_side = 8192;

std::string add_picture(const uint8_t* rgba, int width, int height, const char* file_name) {
    if (rgba == nullptr || file_name == nullptr || width <= 0 || height <= 0 ||
        width > largest_side || height > largest_side) {
        return "the photo has no pixels or is too large";
    }
    std::string folder = host::picture_folder;
    std::string name = picture_name_for(file_name, host::names_in_folder(folder));
    if (name.empty()) {
        return "no free picture name left";
    }
    PhotoPixels photo{width, height, 4, rgba, 0};
    MadePicture made;
    std::string error;
    if (!photo_to_picture(photo, name, PictureSettings{}, made, error) ||
        !host::write_whole_file(folder + "/" + name, made.bytes, true, error)) {
        return error;
    }
    return "+" + name;
}

}  // namespace

// Returns "+NAME.GRF" once the picture is in the folder, else why not. The page saves the
// folder to the browser's storage afterwards.
extern "C" EMSCRIPTEN_KEEPALIVE const char* vorlan_add_picture(const uint8_t* rgba, int width,
                                                               int height, const char* file_name) {
    static std::string result;
    result = add_picture(rgba, width, height, file_name);
    return result.c_str();
}
