// Making picture files from photo files.
#include "game/photo_import.h"

#include <algorithm>
#include <cerrno>
#include <vector>

#include "host/folder_files.h"
#include "host/image_file.h"
#include "photo/picture_name.h"

bool picture_from_photo_file(const std::string& photo_path, const std::string& name,
                             const PictureSettings& settings, MadePicture& made, std::string& error,
                             const host::PhotoLimits& limits, const std::atomic<bool>* abandon) {
    // Twice the area's pixels each way is detail enough for any crop.
    host::PhotoRequest request;
    request.width = 2 * settings.width;
    request.height = 2 * settings.height;
    request.limits = limits;
    request.abandon = abandon;
    host::RgbImage image;
    if (!host::load_photo(photo_path.c_str(), request, image, error)) {
        return false;
    }
    PhotoPixels photo{image.width, image.height, 3, image.rgb.data(), 0};
    if (!photo_to_picture(photo, name, settings, made, error)) {
        // The failure reads "path: reason", as load_photo's own errors are taken to do;
        // add_dropped_photo strips that prefix for its notice.
        error = photo_path + ": " + error;
        return false;
    }
    return true;
}

bool import_photo(const std::string& photo_path, const std::string& folder,
                  const PictureSettings& settings, std::string& written_path, MadePicture& made,
                  std::string& error, const std::atomic<bool>* abandon) {
    // Checked after each slow step, so once abandon is set, no folder or file is made from then
    // on.
    auto given_up = [&] {
        if (abandon != nullptr && abandon->load()) {
            error = photo_path + ": its reading was given up";
            return true;
        }
        return false;
    };
    std::vector<std::string> taken = host::names_in_folder(folder);
    std::string name = picture_name_for(photo_path, taken);
    if (name.empty()) {
        error = "no free picture name left in " + folder;
        return false;
    }
    // The folder is made only after the picture is converted, so an unreadable photo leaves no new
    // folder behind.
    if (!picture_from_photo_file(photo_path, name, settings, made, error, {}, abandon) ||
        given_up() || !host::make_folder(folder, error)) {
        return false;
    }
    // Another program may take the name meanwhile; the picture is bound to its name, so it
    // is made again under the next free one.
    for (int attempt = 0; attempt < 3; ++attempt) {
        // The slash is added only between a non-empty folder and the name: "pics" and "A.GRF" give
        // "pics/A.GRF", an empty folder gives "A.GRF".
        written_path = (folder.empty() || folder.back() == '/' ? folder : folder + "/") + name;
        if (given_up()) {
            return false;
        }
        errno = 0;
        if (host::write_whole_file(written_path, made.bytes, true, error)) {
            return true;
        }
        // EEXIST means another file took the name after the listing; any other failure ends the
        // import with write_whole_file's reason.
        if (errno != EEXIST) {
            return false;
        }
        taken = host::names_in_folder(folder);
        // The failed name is added by hand, so picture_name_for cannot offer it again even if the
        // new listing lacks it.
        taken.push_back(name);
        name = picture_name_for(photo_path, taken);
        if (name.empty() ||
            !picture_from_photo_file(photo_path, name, settings, made, error, {}, abandon) ||
            given_up()) {
            return false;
        }
    }
    // Three names taken in turn end the import with the last write's reason.
    return false;
}
