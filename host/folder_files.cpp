// Whole files in a folder.
#include "host/folder_files.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

namespace host {

std::vector<std::string> names_in_folder(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code failed;
    for (std::filesystem::directory_iterator entry(folder, failed), end; !failed && entry != end;
         entry.increment(failed)) {
        names.push_back(entry->path().filename().string());
    }
    return names;
}

bool make_folder(const std::string& folder, std::string& error) {
    std::error_code failed;
    std::filesystem::create_directories(folder, failed);
    if (!std::filesystem::is_directory(folder)) {
        error = "cannot make the folder " + folder +
                (failed ? ": " + failed.message() : std::string(": a file is in the way"));
        return false;
    }
    return true;
}

namespace {

bool write_bytes(const std::string& path, const std::vector<uint8_t>& bytes, std::string& error) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    bool written =
        file != nullptr && std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    const int reason = errno;
    if (file != nullptr) {
        written = std::fclose(file) == 0 && written;
    }
    if (!written) {
        error = "cannot write " + path + ": " + std::strerror(file == nullptr ? reason : errno);
        // Only what this call began; a file it could not open is not its to delete.
        if (file != nullptr) {
            std::remove(path.c_str());
        }
    }
    return written;
}

}  // namespace

bool write_whole_file(const std::string& path, const std::vector<uint8_t>& bytes, bool only_new,
                      std::string& error) {
    // Written aside and then put in place whole: whoever lists the folder meanwhile never sees
    // half a file, and a write that fails leaves what was there.
    const std::string aside = path + ".part" + std::to_string(::getpid());
    if (!write_bytes(aside, bytes, error)) {
        return false;
    }
    std::error_code failed;
    if (only_new) {
        // A link never replaces a file that appeared under the name meanwhile.
        std::filesystem::create_hard_link(aside, path, failed);
        if (failed && failed != std::errc::file_exists) {
            // Folders without links (FAT, the browser's): the name is checked, then taken.
            const bool taken = std::filesystem::exists(path, failed);
            if (taken) {
                failed = std::make_error_code(std::errc::file_exists);
            } else if (!failed) {
                std::filesystem::rename(aside, path, failed);
            }
        }
    } else {
        std::filesystem::rename(aside, path, failed);
    }
    std::remove(aside.c_str());
    if (failed) {
        error =
            "cannot write " + path + ": " +
            (failed == std::errc::file_exists ? "a file of that name is there" : failed.message());
        errno = failed.value();  // callers tell a taken name from other failures
        return false;
    }
    return true;
}

}  // namespace host
