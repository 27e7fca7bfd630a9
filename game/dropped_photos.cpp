// Dropped photos made into pictures: one conversion at a time, each on a thread of its own that
// is watched, so that a conversion that hangs holds up neither the next photo nor the exit.
#include "game/dropped_photos.h"

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>

#include "game/photo_import.h"

namespace {

std::string file_name(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// One conversion, shared by its thread and the one that watches it.
struct Conversion {
    std::string path;
    std::atomic<bool> abandon{false};
    std::mutex mutex;
    std::condition_variable finished_changed;
    bool finished = false;
    DropOutcome outcome;
};

}  // namespace

DropOutcome add_dropped_photo(const std::string& path, const std::string& folder,
                              const std::atomic<bool>* abandon) {
    std::string written, error;
    MadePicture made;
    bool imported = false;
    // A photo too large for this machine's memory ends its own conversion, not the game.
    try {
        imported = import_photo(path, folder, PictureSettings{}, written, made, error, abandon);
    } catch (const std::bad_alloc&) {
        error = path + ": there is not enough memory to make a picture of it";
    }
    DropOutcome outcome;
    if (!imported) {
        outcome.line = "no picture made of " + path + ": " +
                       (error.rfind(path + ": ", 0) == 0 ? error.substr(path.size() + 2) : error);
        outcome.notice = "No picture made of " + file_name(path) + ": " +
                         (error.rfind(path + ": ", 0) == 0 ? error.substr(path.size() + 2) : error);
        return outcome;
    }
    std::error_code failed;
    const std::filesystem::path shown = std::filesystem::absolute(written, failed);
    outcome.made = true;
    outcome.line = "made the picture " + (failed ? written : shown.lexically_normal().string()) +
                   " of " + path + "; it is in the picture list when the list next opens";
    outcome.notice = "Picture " + file_name(written) + " added, made of " + file_name(path);
    return outcome;
}

struct DroppedPhotos::Shared {
    std::string folder;
    Told told;
    Convert convert;
    std::chrono::milliseconds stuck_after;
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<std::string> waiting;
    bool closing = false;
    std::shared_ptr<Conversion> current;
    std::thread watcher;

    void tell(const DropOutcome& outcome) {
        std::fprintf(stderr, "vorlan: %s\n", outcome.line.c_str());
        if (told) {
            told(outcome);
        }
    }

    // Takes the photos in turn, each on its own thread, and waits for each as long as a
    // conversion may take; one that takes longer is given up and left to end by itself.
    void watch() {
        for (;;) {
            std::shared_ptr<Conversion> conversion = std::make_shared<Conversion>();
            {
                std::unique_lock<std::mutex> lock(mutex);
                changed.wait(lock, [this] { return closing || !waiting.empty(); });
                if (closing) {
                    return;
                }
                conversion->path = std::move(waiting.front());
                waiting.pop_front();
                current = conversion;
            }
            std::thread([conversion, folder = folder, convert = convert] {
                DropOutcome outcome = convert(conversion->path, folder, &conversion->abandon);
                std::lock_guard<std::mutex> lock(conversion->mutex);
                conversion->outcome = std::move(outcome);
                conversion->finished = true;
                conversion->finished_changed.notify_all();
            }).detach();
            bool finished;
            {
                std::unique_lock<std::mutex> lock(conversion->mutex);
                conversion->finished_changed.wait_for(
                    lock, stuck_after, [&] { return conversion->finished || conversion->abandon; });
                // Given up by the closing game: a moment to stop between rows, no more.
                conversion->finished_changed.wait_for(lock, std::chrono::milliseconds(400),
                                                      [&] { return conversion->finished; });
                finished = conversion->finished;
            }
            {
                std::lock_guard<std::mutex> lock(mutex);
                current.reset();
                if (closing) {
                    return;
                }
            }
            if (finished) {
                tell(conversion->outcome);
            } else {
                conversion->abandon = true;
                DropOutcome outcome;
                outcome.line = "no picture made of " + conversion->path +
                               ": reading it took too long, it was given up";
                outcome.notice = "No picture made of " + file_name(conversion->path) +
                                 ": reading it took too long";
                tell(outcome);
            }
        }
    }
};

DroppedPhotos::DroppedPhotos(std::string folder, Told told, int stuck_after_ms, Convert convert)
    : shared_(std::make_shared<Shared>()) {
    shared_->folder = std::move(folder);
    shared_->told = std::move(told);
    shared_->convert = std::move(convert);
    shared_->stuck_after = std::chrono::milliseconds(stuck_after_ms);
    shared_->watcher = std::thread([shared = shared_.get()] { shared->watch(); });
}

DroppedPhotos::~DroppedPhotos() {
    std::shared_ptr<Conversion> current;
    {
        std::lock_guard<std::mutex> lock(shared_->mutex);
        shared_->closing = true;
        shared_->waiting.clear();
        current = shared_->current;
    }
    if (current != nullptr) {
        current->abandon = true;
        // The conversion sees it between rows; the watcher then ends at once.
        std::unique_lock<std::mutex> lock(current->mutex);
        current->finished_changed.notify_all();
    }
    shared_->changed.notify_all();
    shared_->watcher.join();
}

void DroppedPhotos::dropped(const std::string& path) {
    {
        std::lock_guard<std::mutex> lock(shared_->mutex);
        shared_->waiting.push_back(path);
    }
    shared_->changed.notify_all();
}
