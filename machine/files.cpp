// Files and directories: buffered reads, and the directory search the picture chooser uses.
#include "machine/files.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "machine/backend.h"

namespace fs = std::filesystem;

namespace machine {
namespace {

// Returns an upper-cased copy, byte by byte, so names can be compared without regard to case.
std::string upper(std::string text) {
    for (char& c : text) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return text;
}

// DOS-style wildcards: '*' any run of characters, '?' one character, case ignored.
bool wildcard_match(const char* pattern, const char* name) {
    // An empty pattern matches only an empty name.
    if (*pattern == '\0') {
        return *name == '\0';
    }
    if (*pattern == '*') {
        // Tries the rest of the pattern against every suffix of the name, the empty one included:
        // "*.GRF" against "A.GRF" fails at "A.GRF" and matches at ".GRF".
        for (const char* rest = name;; ++rest) {
            if (wildcard_match(pattern + 1, rest)) {
                return true;
            }
            if (*rest == '\0') {
                return false;
            }
        }
    }
    if (*name == '\0') {
        return false;
    }
    bool same = *pattern == '?' || std::toupper(static_cast<unsigned char>(*pattern)) ==
                                       std::toupper(static_cast<unsigned char>(*name));
    return same && wildcard_match(pattern + 1, name + 1);
}

// A name of at most 8 characters, optionally a dot and at most 3 more, printable, no blanks.
bool fits_eight_three(const std::string& name) {
    // With no dot the extension is empty; "PICTURE1.GRF" passes, while "A.B.C" fails because its
    // extension "B.C" holds a dot.
    size_t dot = name.find('.');
    std::string base = name.substr(0, dot);
    std::string extension = dot == std::string::npos ? "" : name.substr(dot + 1);
    if (base.empty() || base.size() > 8 || extension.size() > 3 ||
        extension.find('.') != std::string::npos) {
        return false;
    }
    return std::all_of(name.begin(), name.end(),
                       [](char c) { return c > ' ' && c < 127 && c != '/' && c != '\\'; });
}

// The file on disk for `name`: itself, or the one entry of the current directory that
// matches it without regard to case.
std::string disk_name(const char* name) {
    std::error_code error;
    // A name that exists as given is used unchanged, so the case-blind search below only runs when
    // it does not.
    if (fs::exists(name, error)) {
        return name;
    }
    std::string wanted = upper(name);
    // Names with a directory part are not searched for; only the current directory is scanned.
    if (wanted.find('/') != std::string::npos) {
        return name;
    }
    // The first entry whose upper-cased name is equal wins; if listing fails, the loop is empty
    // and the name comes back as given.
    for (const auto& entry : fs::directory_iterator(".", error)) {
        std::string candidate = entry.path().filename().string();
        if (upper(candidate) == wanted) {
            return candidate;
        }
    }
    return name;
}

}  // namespace

FileReader::~FileReader() {
    close();
}

bool FileReader::open(const char* name) {
    close();
    // The backend may bring the folder up to date before the name is looked up on disk.
    backend().folder_about_to_be_read(false);
    std::string path = disk_name(name);
    std::error_code error;
    // A directory is refused here, so file_opens reports false for it even where fopen would
    // succeed.
    if (fs::is_directory(path, error)) {
        return false;
    }
    file_ = std::fopen(path.c_str(), "rb");
    // Clears the buffer so the first read calls refill on the new file.
    position_ = 0;
    filled_ = 0;
    ended_ = false;
    return file_ != nullptr;
}

void FileReader::close() {
    if (file_ != nullptr) {
        std::fclose(file_);
        file_ = nullptr;
    }
}

bool FileReader::refill() {
    if (file_ == nullptr || ended_) {
        return false;
    }
    filled_ = std::fread(buffer_, 1, sizeof buffer_, file_);
    position_ = 0;
    // A read shorter than the buffer marks the end, so later refills return false without calling
    // fread again.
    ended_ = filled_ < sizeof buffer_;
    return filled_ > 0;
}

int FileReader::read_byte() {
    if (position_ == filled_ && !refill()) {
        return -1;
    }
    return buffer_[position_++];
}

size_t FileReader::read_block(uint8_t* destination, size_t count) {
    size_t done = 0;
    while (done < count) {
        if (position_ == filled_ && !refill()) {
            break;
        }
        // Takes whichever is smaller, the bytes still wanted or those left in the buffer; at the
        // end of the file the loop stops early and returns fewer than count.
        size_t take = std::min(count - done, filled_ - position_);
        std::copy_n(buffer_ + position_, take, destination + done);
        position_ += take;
        done += take;
    }
    return done;
}

bool file_opens(const char* name) {
    FileReader reader;
    return reader.open(name);
}

bool DirectorySearch::find_first(const char* pattern) {
    backend().folder_about_to_be_read(true);
    names_.clear();
    index_ = 0;
    std::error_code error;
    // If the directory cannot be listed, names_ stays empty and find_first returns false.
    for (const auto& entry : fs::directory_iterator(".", error)) {
        std::string name = entry.path().filename().string();
        std::error_code kind_error;
        bool listed = entry.is_regular_file(kind_error) || entry.is_directory(kind_error);
        // Dot files stand for the hidden and system files the search leaves out.
        if (listed && name[0] != '.' && fits_eight_three(name) &&
            wildcard_match(pattern, name.c_str())) {
            names_.push_back(name);
        }
    }
    // Sorts by upper-cased name, so "b.grf" follows "A.GRF".
    std::sort(names_.begin(), names_.end(),
              [](const std::string& a, const std::string& b) { return upper(a) < upper(b); });
    return !names_.empty();
}

bool DirectorySearch::find_next() {
    // At the last match the index stays on it and the call returns false; with no matches it stays
    // at 0.
    if (index_ + 1 >= names_.size()) {
        index_ = names_.size() == 0 ? 0 : names_.size() - 1;
        return false;
    }
    ++index_;
    return true;
}

bool change_directory(const char* path) {
    std::error_code error;
    // Changes the working directory of the whole process, which later relative opens and searches
    // use.
    fs::current_path(path, error);
    return !error;
}

}  // namespace machine
