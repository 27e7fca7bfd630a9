// A fresh, empty directory that is the current one for the life of the object, so that a test
// can write and search files by their bare names and leave nothing behind.
#pragma once

#include <filesystem>

class TemporaryDirectory {
public:
    TemporaryDirectory();
    ~TemporaryDirectory();
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

private:
    std::filesystem::path previous_;
    std::filesystem::path path_;
};
