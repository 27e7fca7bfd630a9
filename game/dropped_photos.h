// Photos dropped on the window become pictures in the folder the game plays in. They are
// converted beside the game, not in its loop, so play goes on meanwhile.
#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

// Makes the picture of the photo at `path` in `folder` under a new name taken from the
// photo's. `report` is the line that tells the player what became of it.
bool add_dropped_photo(const std::string& path, const std::string& folder, std::string& report);

// Takes dropped photos one after another and writes each report on standard error.
class DroppedPhotos {
public:
    explicit DroppedPhotos(std::string folder);
    // Finishes the photos already dropped.
    ~DroppedPhotos();
    DroppedPhotos(const DroppedPhotos&) = delete;
    DroppedPhotos& operator=(const DroppedPhotos&) = delete;

    void dropped(const std::string& path);

private:
    void convert_each();

    const std::string folder_;
    std::mutex mutex_;
    std::condition_variable waiting_changed_;
    std::deque<std::string> waiting_;
    bool closing_ = false;
    std::thread worker_;
};
