// Files and directories: buffered front-to-back reads and the picture directory search.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace machine {

// Reads a file as raw bytes through a buffer, front to back.
class FileReader {
public:
    FileReader() = default;
    FileReader(const FileReader&) = delete;
    FileReader& operator=(const FileReader&) = delete;
    ~FileReader();

    bool open(const char* name);
    void close();
    // The next byte, or -1 at the end of the file.
    int read_byte();
    // Up to `count` bytes; returns how many were read.
    size_t read_block(uint8_t* destination, size_t count);

private:
    bool refill();

    std::FILE* file_ = nullptr;
    uint8_t buffer_[4096];
    size_t position_ = 0;
    size_t filled_ = 0;
    bool ended_ = false;  // a short read: the file asks nothing more of the system
};

// Whether `name` opens for reading as a file (a directory does not).
bool file_opens(const char* name);

// Names of the current directory that match a pattern like "*.GRF" without regard to case,
// ordinary files and directories alike, in sorted order, only those that fit 8 + 3 characters.
class DirectorySearch {
public:
    // The first match, or false when nothing matches.
    bool find_first(const char* pattern);
    bool find_next();
    // The match, as it is spelt on disk.
    const char* name() const { return names_[index_].c_str(); }

private:
    std::vector<std::string> names_;
    size_t index_ = 0;
};

bool change_directory(const char* path);

}  // namespace machine
