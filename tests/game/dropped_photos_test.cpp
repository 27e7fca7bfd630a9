// A photo dropped on the window: made into a new picture beside the others under a name of its
// own, or reported with nothing changed.
#include "game/dropped_photos.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "host/image_file.h"
#include "machine/files.h"
#include "picture/grf_reader.h"
#include "support/synthetic_photograph.h"
#include "support/temporary_directory.h"

namespace {

namespace fs = std::filesystem;

std::set<std::string> folder_listing(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

std::string contents_of(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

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

TEST(DroppedPhotos, APhotoBecomesANewPictureAndNothingElseChanges) {
    TemporaryDirectory scratch;
    std::string error;
    ASSERT_TRUE(host::save_png("cat.png", synthetic_photograph(), error)) << error;
    fs::create_directory("pictures");
    std::ofstream("pictures/CAT.GRF") << "the player's own";

    std::string report;
    ASSERT_TRUE(add_dropped_photo("cat.png", "pictures", report)) << report;
    EXPECT_EQ(folder_listing("pictures"), (std::set<std::string>{"CAT.GRF", "CAT2.GRF"}));
    EXPECT_EQ(contents_of("pictures/CAT.GRF"), "the player's own");
    EXPECT_TRUE(passes_as("pictures/CAT2.GRF"));
    EXPECT_NE(report.find("CAT2.GRF"), std::string::npos) << report;
    EXPECT_EQ(report.find('\n'), std::string::npos);
}

TEST(DroppedPhotos, AFileThatIsNoPhotoChangesNothingAndIsReported) {
    TemporaryDirectory scratch;
    std::ofstream("notes.png") << "not an image";
    std::ofstream("empty.jpg");
    fs::create_directory("pictures");
    fs::create_directory("folder.png");
    std::ofstream("pictures/OLD.GRF") << "kept";
    for (const char* path : {"notes.png", "empty.jpg", "missing.png", "folder.png"}) {
        SCOPED_TRACE(path);
        std::string report;
        EXPECT_FALSE(add_dropped_photo(path, "pictures", report));
        EXPECT_NE(report.find(path), std::string::npos) << report;
        EXPECT_EQ(report.find('\n'), std::string::npos);
        EXPECT_EQ(folder_listing("pictures"), std::set<std::string>{"OLD.GRF"});
    }
}

TEST(DroppedPhotos, EveryPhotoDroppedIsMadeBeforeTheGameEnds) {
    TemporaryDirectory scratch;
    std::string error;
    ASSERT_TRUE(host::save_png("sea.png", synthetic_photograph(), error)) << error;
    testing::internal::CaptureStderr();
    {
        DroppedPhotos dropped(".");
        dropped.dropped("sea.png");
        dropped.dropped("sea.png");
        dropped.dropped("nothing.png");
    }
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(passes_as("SEA.GRF"));
    EXPECT_TRUE(passes_as("SEA2.GRF"));
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 3) << said;
    EXPECT_NE(said.find("nothing.png"), std::string::npos) << said;
}

}  // namespace
