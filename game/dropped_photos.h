// Photos dropped on the window become pictures in the folder the game plays in. They are
// converted beside the game, not in its loop, so play goes on meanwhile; one that hangs (a
// file on a stalled network disk) is left behind, and closing the game gives up what is left.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>

// What became of one dropped photo.
struct DropOutcome {
    bool made = false;
    std::string line;    // for standard error: the photo's path and the picture's
    std::string notice;  // short, for the window's title: the file's name and the picture's
};

// Makes the picture of the photo at `path` in `folder` under a new name taken from the
// photo's. Nothing is written once `abandon` is set.
DropOutcome add_dropped_photo(const std::string& path, const std::string& folder,
                              const std::atomic<bool>* abandon = nullptr);

// Takes dropped photos one after another and tells each outcome through `told` (on the
// converting thread) and on standard error.
class DroppedPhotos {
public:
    using Told = std::function<void(const DropOutcome&)>;
    using Convert = std::function<DropOutcome(const std::string& path, const std::string& folder,
                                              const std::atomic<bool>* abandon)>;

    // A photo whose conversion takes longer than `stuck_after_ms` is given up and the next
    // one taken. `convert` makes each picture (add_dropped_photo, unless a test says).
    explicit DroppedPhotos(std::string folder, Told told = {}, int stuck_after_ms = 15'000,
                           Convert convert = add_dropped_photo);
    // Gives up the photos not yet made and returns within about half a second, even when a
    // conversion hangs; no partial picture is left.
    ~DroppedPhotos();
    DroppedPhotos(const DroppedPhotos&) = delete;
    DroppedPhotos& operator=(const DroppedPhotos&) = delete;

    void dropped(const std::string& path);

    struct Shared;

private:
    std::shared_ptr<Shared> shared_;
};
