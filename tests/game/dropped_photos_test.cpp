// A photo dropped on the window: made into a new picture beside the others under a name of its
// own, upright and in its true colours, or reported with nothing changed; a conversion that
// takes too long holds up neither the next photo nor the end of the game.
#include "game/dropped_photos.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "host/image_file.h"
#include "machine/files.h"
#include "photos/crafted_photos.h"
#include "picture/grf_reader.h"
#include "picture/picture_test_support.h"
#include "support/synthetic_photograph.h"

namespace {

namespace fs = std::filesystem;

// A sorted set of names, so whole folders can be compared without regard to listing order.
std::set<std::string> folder_listing(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

// Reads the file's bytes in binary mode, so the text written by the test can be compared exactly.
std::string contents_of(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A file passes only if it reads back as a picture with no mismatches, a copies_read mask with its
// four low bits set, and at least one seed.
bool passes_as(const fs::path& path) {
    machine::FileReader file;
    if (!file.open(path.c_str())) {
        return false;
    }
    const std::string name = path.filename().string();
    const GrfContents read = read_grf_contents(file, name.c_str());
    return read.integrity.mismatch_count == 0 && read.integrity.copies_read == 0b1111 &&
           !read.seeds.empty();
}

// The outcomes told by a DroppedPhotos, waited for.
class Outcomes {
public:
    // Gives a callback that may run on another thread: it records each outcome under the mutex and
    // wakes every waiter.
    DroppedPhotos::Told told() {
        return [this](const DropOutcome& outcome) {
            std::lock_guard<std::mutex> lock(mutex_);
            outcomes_.push_back(outcome);
            changed_.notify_all();
        };
    }
    // Waits at most 60 seconds and then returns a copy of whatever has come, which may be fewer
    // than `count`, so callers check the size themselves.
    std::vector<DropOutcome> wait_for(size_t count) {
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait_for(lock, std::chrono::seconds(60),
                          [&] { return outcomes_.size() >= count; });
        return outcomes_;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<DropOutcome> outcomes_;
};

// An existing CAT.GRF must be left as it is, so the new picture takes the next free name,
// CAT2.GRF, and the notice names it.
TEST(DroppedPhotos, APhotoBecomesANewPictureAndNothingElseChanges) {
    TemporaryDirectory scratch;
    std::string error;
    ASSERT_TRUE(host::save_png("cat.png", synthetic_photograph(), error)) << error;
    fs::create_directory("pictures");
    std::ofstream("pictures/CAT.GRF") << "the player's own";

    const DropOutcome outcome = add_dropped_photo("cat.png", "pictures");
    ASSERT_TRUE(outcome.made) << outcome.line;
    EXPECT_EQ(folder_listing("pictures"), (std::set<std::string>{"CAT.GRF", "CAT2.GRF"}));
    EXPECT_EQ(contents_of("pictures/CAT.GRF"), "the player's own");
    EXPECT_TRUE(passes_as("pictures/CAT2.GRF"));
    EXPECT_NE(outcome.line.find("CAT2.GRF"), std::string::npos) << outcome.line;
    EXPECT_EQ(outcome.line.find('\n'), std::string::npos);
    EXPECT_EQ(outcome.notice, "Picture CAT2.GRF added, made of cat.png");
}

// Besides the crafted files, a directory and a FIFO named like photos must be refused; a FIFO with
// no writer would hold up a plain open for reading.
TEST(DroppedPhotos, EveryCraftedPhotoIsMadeOrRefusedWithNothingElseWritten) {
    TemporaryDirectory scratch;
    fs::create_directory("pictures");
    fs::create_directory("folder.png");
    ASSERT_EQ(::mkfifo("pipe.jpg", 0600), 0);
    std::vector<crafted::NamedPhoto> photos = crafted::every_kind();
    photos.push_back({"folder.png", {}, false});
    photos.push_back({"pipe.jpg", {}, false});
    for (const crafted::NamedPhoto& photo : photos) {
        SCOPED_TRACE(photo.name);
        // The directory and the FIFO already exist, so only the crafted photos are written out.
        if (photo.name != "folder.png" && photo.name != "pipe.jpg") {
            crafted::write(photo.name, photo.bytes);
        }
        const std::set<std::string> before = folder_listing("pictures");
        const DropOutcome outcome = add_dropped_photo(photo.name, "pictures");
        EXPECT_EQ(outcome.made, photo.good) << outcome.line;
        EXPECT_NE(outcome.notice.find(photo.name), std::string::npos) << outcome.notice;
        EXPECT_EQ(outcome.notice.find('\n'), std::string::npos) << outcome.notice;
        EXPECT_EQ(outcome.line.find(".part"), std::string::npos) << outcome.line;
        const std::set<std::string> after = folder_listing("pictures");
        // A good photo adds exactly one file and a bad one adds none, and std::includes on the
        // sorted sets shows that no earlier file was lost.
        EXPECT_EQ(after.size(), before.size() + (photo.good ? 1 : 0));
        EXPECT_TRUE(std::includes(after.begin(), after.end(), before.begin(), before.end()));
    }
}

TEST(DroppedPhotos, APortraitStandsUpAndCmykKeepsItsColours) {
    TemporaryDirectory scratch;
    fs::create_directory("pictures");
    const host::RgbImage photo = crafted::halves(300, 200);
    crafted::JpegOptions portrait, adobe, plain;
    // Orientation 6 is the EXIF value for a photo that must be turned a quarter clockwise to stand
    // upright.
    portrait.orientation = 6;
    adobe.ink = crafted::Ink::cmyk_adobe_inverted;
    plain.ink = crafted::Ink::cmyk_plain;
    crafted::write("PORTRAIT.jpg", crafted::jpeg(photo, portrait));
    crafted::write("ADOBE.jpg", crafted::jpeg(photo, adobe));
    crafted::write("PLAIN.jpg", crafted::jpeg(photo, plain));
    for (const char* name : {"PORTRAIT", "ADOBE", "PLAIN"}) {
        const DropOutcome outcome = add_dropped_photo(std::string(name) + ".jpg", "pictures");
        ASSERT_TRUE(outcome.made) << outcome.line;
    }
    // Upright, the red half is on top; lying down, it would be on the left.
    const host::RgbImage standing = shown_picture("pictures/PORTRAIT.GRF");
    EXPECT_TRUE(colour_around(standing, 320, 40).reddish());
    EXPECT_TRUE(colour_around(standing, 320, 300).bluish());
    for (const char* path : {"pictures/ADOBE.GRF", "pictures/PLAIN.GRF"}) {
        SCOPED_TRACE(path);
        const host::RgbImage shown = shown_picture(path);
        // CMYK with inverted Adobe ink and plain CMYK must both give the same colours: red on the
        // left and blue on the right of the 640-wide picture.
        EXPECT_TRUE(colour_around(shown, 120, 169).reddish());
        EXPECT_TRUE(colour_around(shown, 520, 169).bluish());
    }
}

// Drops are handled in order and each is reported through the callback and with one line on
// standard error.
TEST(DroppedPhotos, EveryPhotoDroppedIsMadeInTurnAndTold) {
    TemporaryDirectory scratch;
    std::string error;
    ASSERT_TRUE(host::save_png("sea.png", synthetic_photograph(), error)) << error;
    Outcomes outcomes;
    testing::internal::CaptureStderr();
    {
        DroppedPhotos dropped(".", outcomes.told());
        dropped.dropped("sea.png");
        // The same photo dropped twice makes SEA.GRF and then SEA2.GRF, as the existing-name rule
        // requires.
        dropped.dropped("sea.png");
        dropped.dropped("nothing.png");
        ASSERT_EQ(outcomes.wait_for(3).size(), 3u);
    }
    const std::string said = testing::internal::GetCapturedStderr();
    const std::vector<DropOutcome> told = outcomes.wait_for(3);
    EXPECT_TRUE(told[0].made);
    EXPECT_TRUE(told[1].made);
    EXPECT_FALSE(told[2].made);
    EXPECT_TRUE(passes_as("SEA.GRF"));
    EXPECT_TRUE(passes_as("SEA2.GRF"));
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 3) << said;
    EXPECT_NE(said.find("nothing.png"), std::string::npos) << said;
}

// A conversion that hangs on "stuck.png" until the test ends, as a read from a stalled disk
// would; others are made as usual.
class Hanging : public std::enable_shared_from_this<Hanging> {
public:
    // The returned lambda holds a shared_ptr to this object, so the object outlives the test body
    // while a worker still waits in it; once released, it hands the abandon flag to the real
    // conversion.
    DroppedPhotos::Convert convert() {
        return [self = shared_from_this()](const std::string& path, const std::string& folder,
                                           const std::atomic<bool>* abandon) {
            if (path == "stuck.png") {
                std::unique_lock<std::mutex> lock(self->mutex_);
                self->released_changed_.wait(lock, [&] { return self->released_; });
            }
            return add_dropped_photo(path, folder, abandon);
        };
    }
    void release() {
        std::lock_guard<std::mutex> lock(mutex_);
        released_ = true;
        released_changed_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable released_changed_;
    bool released_ = false;
};

TEST(DroppedPhotos, AConversionThatHangsIsGivenUpAndTheNextOneMade) {
    TemporaryDirectory scratch;
    crafted::write("stuck.png", crafted::png(crafted::halves(40, 30)));
    crafted::write("quick.png", crafted::png(crafted::halves(40, 30)));
    auto hanging = std::make_shared<Hanging>();
    Outcomes outcomes;
    testing::internal::CaptureStderr();
    {
        // A 3000 ms limit: stuck.png is given up with a "too long" notice, and quick.png is still
        // made after it.
        DroppedPhotos dropped(".", outcomes.told(), 3000, hanging->convert());
        dropped.dropped("stuck.png");
        dropped.dropped("quick.png");
        ASSERT_EQ(outcomes.wait_for(2).size(), 2u);
    }
    testing::internal::GetCapturedStderr();
    const std::vector<DropOutcome> told = outcomes.wait_for(2);
    EXPECT_FALSE(told[0].made);
    EXPECT_NE(told[0].notice.find("too long"), std::string::npos) << told[0].notice;
    EXPECT_TRUE(told[1].made) << told[1].line;
    // The one given up never writes, even when its read comes back after all.
    hanging->release();
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_EQ(folder_listing("."), (std::set<std::string>{"QUICK.GRF", "quick.png", "stuck.png"}));
}

TEST(DroppedPhotos, ClosingDoesNotWaitForAConversionThatHangs) {
    TemporaryDirectory scratch;
    crafted::write("stuck.png", crafted::png(crafted::halves(40, 30)));
    auto hanging = std::make_shared<Hanging>();
    testing::internal::CaptureStderr();
    const auto start = std::chrono::steady_clock::now();
    {
        // No callback and a 60-second limit, so only the destructor decides how long closing
        // takes; it must return within a second while the conversion still hangs.
        DroppedPhotos dropped(".", {}, 60'000, hanging->convert());
        dropped.dropped("stuck.png");
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    testing::internal::GetCapturedStderr();
    hanging->release();
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    // Even after its release, the conversion abandoned at closing writes nothing beside the
    // source.
    EXPECT_EQ(folder_listing("."), std::set<std::string>{"stuck.png"});
}

TEST(DroppedPhotos, ClosingGivesUpWhatIsLeftAtOnceAndLeavesNoPartialFile) {
    TemporaryDirectory scratch;
    // A 1600 by 1200 grainy photo dropped twice, so that conversions are still running or waiting
    // when the scope closes after 50 ms.
    crafted::write("large.png", crafted::png(crafted::grainy(1600, 1200)));
    testing::internal::CaptureStderr();
    const auto start = std::chrono::steady_clock::now();
    {
        DroppedPhotos dropped(".");
        dropped.dropped("large.png");
        dropped.dropped("large.png");
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    const auto took = std::chrono::steady_clock::now() - start;
    testing::internal::GetCapturedStderr();
    EXPECT_LT(took, std::chrono::seconds(1));
    std::this_thread::sleep_for(std::chrono::seconds(1));
    // A second after closing, neither a picture nor a partial file is left beside the source.
    EXPECT_EQ(folder_listing("."), std::set<std::string>{"large.png"});
}

}  // namespace
