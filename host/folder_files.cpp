// Whole files in a folder.
#include "host/folder_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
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

// Writes `bytes` into a new file at `aside`, made here and nowhere else: never an existing
// file, never through a symbolic link someone put in its place. Errors name `shown`.
bool write_bytes(const std::string& aside, const std::string& shown,
                 const std::vector<uint8_t>& bytes, std::string& error) {
    const int descriptor =
        ::open(aside.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (descriptor < 0) {
        const int reason = errno;
        error = "cannot write " + shown + ": " + std::strerror(reason);
        errno = reason;  // a name taken meanwhile is tried again under another
        return false;
    }
    size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t now = ::write(descriptor, bytes.data() + written, bytes.size() - written);
        if (now < 0 && errno == EINTR) {
            continue;
        }
        if (now <= 0) {
            break;
        }
        written += static_cast<size_t>(now);
    }
    const int reason = errno;
    const bool closed = ::close(descriptor) == 0;
    if (written < bytes.size() || !closed) {
        error =
            "cannot write " + shown + ": " + std::strerror(written < bytes.size() ? reason : errno);
        ::unlink(aside.c_str());
        return false;
    }
    return true;
}

// A name beside `path` that no one can guess ahead, made with the file.
bool write_aside(const std::string& path, const std::vector<uint8_t>& bytes, std::string& aside,
                 std::string& error) {
    static std::atomic<unsigned> serial{0};
    std::random_device random;
    for (int attempt = 0; attempt < 8; ++attempt) {
        char suffix[64];
        std::snprintf(suffix, sizeof suffix, ".part%d-%u-%08x", static_cast<int>(::getpid()),
                      serial++, static_cast<unsigned>(random()));
        aside = path + suffix;
        errno = 0;
        if (write_bytes(aside, path, bytes, error)) {
            return true;
        }
        if (errno != EEXIST) {
            return false;
        }
    }
    return false;
}

}  // namespace

bool write_whole_file(const std::string& path, const std::vector<uint8_t>& bytes, bool only_new,
                      std::string& error) {
    // Written aside and then put in place whole: whoever lists the folder meanwhile never sees
    // half a file, and a write that fails leaves what was there.
    std::string aside;
    if (!write_aside(path, bytes, aside, error)) {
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
