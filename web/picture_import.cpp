// A picture file brought to the page: read by the game's own reader before the page keeps it,
// so that only files the game would draw without complaint reach the player's pictures.
#include <emscripten.h>

#include <string>

#include "machine/files.h"
#include "picture/grf_reader.h"

namespace {

std::string check_picture(const char* path, const char* name) {
    machine::FileReader file;
    if (path == nullptr || name == nullptr || !file.open(path)) {
        return "it could not be read";
    }
    GrfContents contents = read_grf_contents(file, name);
    file.close();
    if (contents.counts.missing_bytes > 0 || contents.counts.items == 0) {
        return "it is not a whole picture file";
    }
    if (contents.integrity.mismatch_count != 0) {
        return "it fails the picture check (was it renamed or changed?)";
    }
    return "";
}

}  // namespace

// Empty when the file at `path` is a sound picture under the name `name` (the check sees the
// name), else why not.
extern "C" EMSCRIPTEN_KEEPALIVE const char* vorlan_check_picture(const char* path,
                                                                 const char* name) {
    static std::string result;
    result = check_picture(path, name);
    return result.c_str();
}
