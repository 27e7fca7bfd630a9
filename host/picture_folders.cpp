// Finding the bundled pictures and giving the player's folder copies of them.
#include "host/picture_folders.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

// The build sets it from the install layout; a build of its own gets the usual layout.
#ifndef VORLAN_PICTURES_FROM_PROGRAM
#define VORLAN_PICTURES_FROM_PROGRAM "../share/vorlan/pictures"
#endif

namespace host {
namespace {

// Exactly four characters and case-blind, so ".grf" and ".Grf" count, while ".grf2" does not.
bool has_picture_extension(const fs::path& path) {
    std::string extension = path.extension().string();
    if (extension.size() != 4) {
        return false;
    }
    for (char& c : extension) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return extension == ".GRF";
}

// A name beside `folder` that nothing else uses, made as an empty directory.
fs::path make_staging_folder(const fs::path& folder, std::error_code& error) {
    // mkdtemp replaces XXXXXX with a unique suffix and creates the directory. Being beside the
    // target keeps the later rename within one folder.
    std::string pattern = folder.string() + ".new-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) {
        error = std::error_code(errno, std::generic_category());
        return {};
    }
    return pattern;
}

// For example, "cannot copy /a/X.GRF: Permission denied".
std::string failure(const std::string& what, const fs::path& path, const std::error_code& error) {
    return what + " " + path.string() + ": " + error.message();
}

}  // namespace

std::string bundled_pictures_folder() {
    std::error_code error;
    // Resolving the link gives the real file, so relative layouts are measured from where the
    // program truly lies.
    fs::path program = fs::canonical("/proc/self/exe", error);
    if (error) {
        return {};
    }
    const fs::path here = program.parent_path();
    for (const fs::path& candidate :
         {here / VORLAN_PICTURES_FROM_PROGRAM, here / "share/vorlan/pictures"}) {
        if (fs::is_directory(candidate, error)) {
            return fs::canonical(candidate, error).string();
        }
    }
    return {};
}

std::string seed_pictures_folder(const std::string& folder, const std::string& bundled) {
    const fs::path target(folder);
    std::error_code error;
    // An existing folder is left alone even if it is empty.
    if (fs::is_directory(target, error)) {
        return {};
    }
    if (fs::exists(target, error)) {
        return target.string() + " is not a folder";
    }
    fs::create_directories(target.parent_path(), error);
    if (error) {
        return failure("cannot make", target.parent_path(), error);
    }
    fs::path staging = make_staging_folder(target, error);
    if (error) {
        return failure("cannot make a folder beside", target, error);
    }
    // With no bundled folder, an empty folder is renamed into place.
    if (!bundled.empty()) {
        fs::directory_iterator entry(bundled, error);
        // increment stops the loop on a read error, and the check after the loop reports it.
        for (; !error && entry != fs::directory_iterator(); entry.increment(error)) {
            std::error_code kind;
            // Entries whose kind cannot be read are skipped, like non-files and files that are not
            // .GRF.
            if (!entry->is_regular_file(kind) || !has_picture_extension(entry->path())) {
                continue;
            }
            fs::copy_file(entry->path(), staging / entry->path().filename(), error);
            if (error) {
                std::string message = failure("cannot copy", entry->path(), error);
                // The message is built first because remove_all overwrites error.
                fs::remove_all(staging, error);
                return message;
            }
        }
        if (error) {
            std::string message = failure("cannot read", bundled, error);
            fs::remove_all(staging, error);
            return message;
        }
    }
    // The target appears only here, already filled.
    fs::rename(staging, target, error);
    if (error) {
        std::string message = failure("cannot make", target, error);
        fs::remove_all(staging, error);
        // Another start of the game may have seeded it meanwhile.
        return fs::is_directory(target, error) ? std::string{} : message;
    }
    return {};
}

}  // namespace host
