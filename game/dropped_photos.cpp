// Dropped photos made into pictures.
#include "game/dropped_photos.h"

#include <cstdio>
#include <filesystem>
#include <new>
#include <system_error>

#include "game/photo_import.h"

bool add_dropped_photo(const std::string& path, const std::string& folder, std::string& report) {
    std::string written, error;
    MadePicture made;
    bool imported = false;
    // A photo too large for this machine's memory ends its own conversion, not the game.
    try {
        imported = import_photo(path, folder, PictureSettings{}, written, made, error);
    } catch (const std::bad_alloc&) {
        error = "not enough memory for it";
    }
    if (!imported) {
        report = "no picture made of " + path + ": " + error;
        return false;
    }
    std::error_code failed;
    const std::filesystem::path shown = std::filesystem::absolute(written, failed);
    report = "made the picture " + (failed ? written : shown.lexically_normal().string()) + " of " +
             path + "; it is in the picture list when the list next opens";
    return true;
}

DroppedPhotos::DroppedPhotos(std::string folder)
    : folder_(std::move(folder)), worker_([this] { convert_each(); }) {}

DroppedPhotos::~DroppedPhotos() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        closing_ = true;
    }
    waiting_changed_.notify_one();
    worker_.join();
}

void DroppedPhotos::dropped(const std::string& path) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        waiting_.push_back(path);
    }
    waiting_changed_.notify_one();
}

void DroppedPhotos::convert_each() {
    for (;;) {
        std::string path;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            waiting_changed_.wait(lock, [this] { return closing_ || !waiting_.empty(); });
            if (waiting_.empty()) {
                return;
            }
            path = std::move(waiting_.front());
            waiting_.pop_front();
        }
        std::string report;
        add_dropped_photo(path, folder_, report);
        std::fprintf(stderr, "vorlan: %s\n", report.c_str());
    }
}
