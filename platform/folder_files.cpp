// Whole files in a folder.
#include "platform/folder_files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace platform {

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

bool write_whole_file(const std::string& path, const std::vector<uint8_t>& bytes, bool only_new,
                      std::string& error) {
    // "x" opens only a file that does not exist yet, so a name chosen as free stays safe.
    std::FILE* file = std::fopen(path.c_str(), only_new ? "wbx" : "wb");
    if (file == nullptr) {
        const int reason = errno;
        error =
            "cannot write " + path + ": " +
            (only_new && reason == EEXIST ? "a file of that name is there" : std::strerror(reason));
        errno = reason;  // callers tell a taken name from other failures
        return false;
    }
    bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    written = std::fclose(file) == 0 && written;
    if (!written) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        std::remove(path.c_str());
    }
    return written;
}

}  // namespace platform
