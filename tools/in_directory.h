// The current directory changed for the life of an object: the game opens pictures by their
// bare name in the current directory.
#pragma once

#include <filesystem>
#include <string>
#include <system_error>

#include "machine/files.h"

class InDirectory {
public:
    explicit InDirectory(const std::string& directory) {
        std::error_code error;
        previous_ = std::filesystem::current_path(error);
        entered_ = !error && machine::change_directory(directory.c_str());
    }
    ~InDirectory() {
        if (entered_) {
            machine::change_directory(previous_.c_str());
        }
    }
    InDirectory(const InDirectory&) = delete;
    InDirectory& operator=(const InDirectory&) = delete;
    bool entered() const { return entered_; }

private:
    std::filesystem::path previous_;
    bool entered_ = false;
};
