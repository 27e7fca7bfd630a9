// Writing a whole file: what was there survives a refusal or a failure, and no part is left.
#include "host/folder_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/temporary_directory.h"

namespace fs = std::filesystem;

namespace {

// Reads the whole file in binary mode; a missing file gives an empty string, since the failed
// stream yields no characters.
std::string contents(const std::string& name) {
    std::ifstream file(name, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Sorted because directory_iterator gives no set order; comparing against an exact list also shows
// that no temporary or partial file was left beside the named ones.
std::vector<std::string> entries() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(".")) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// The three bytes "new", written by every test so the result can be told from the prepared "old".
const std::vector<uint8_t> fresh{'n', 'e', 'w'};

TEST(WholeFile, WritesANewFileEitherWay) {
    TemporaryDirectory directory;
    // With the name free, both modes must create the file.
    for (bool only_new : {true, false}) {
        const std::string name = only_new ? "NEW.GRF" : "OTHER.GRF";
        std::string error;
        ASSERT_TRUE(host::write_whole_file(name, fresh, only_new, error)) << error;
        EXPECT_EQ(contents(name), "new");
    }
    EXPECT_EQ(entries(), (std::vector<std::string>{"NEW.GRF", "OTHER.GRF"}));
}

TEST(WholeFile, ATakenNameIsRefusedOnlyWhenTheFileMustBeNew) {
    TemporaryDirectory directory;
    // The temporary stream is closed at the end of the statement, so "old" is on disk before the
    // write.
    std::ofstream("OLD.GRF") << "old";
    std::string error;
    EXPECT_FALSE(host::write_whole_file("OLD.GRF", fresh, true, error));
    EXPECT_NE(error.find("a file of that name is there"), std::string::npos) << error;
    EXPECT_EQ(contents("OLD.GRF"), "old");

    // Without only_new the same name is replaced, and entries shows that nothing else appeared.
    EXPECT_TRUE(host::write_whole_file("OLD.GRF", fresh, false, error)) << error;
    EXPECT_EQ(contents("OLD.GRF"), "new");
    EXPECT_EQ(entries(), std::vector<std::string>{"OLD.GRF"});
}

TEST(WholeFile, AFailedWriteLeavesWhatWasThere) {
    TemporaryDirectory directory;
    // A folder in the way of the name, and a folder that cannot be written at all.
    fs::create_directory("FOLDER.GRF");
    for (bool only_new : {true, false}) {
        std::string error;
        EXPECT_FALSE(host::write_whole_file("FOLDER.GRF", fresh, only_new, error));
        EXPECT_NE(error.find("FOLDER.GRF"), std::string::npos) << error;
        EXPECT_TRUE(fs::is_directory("FOLDER.GRF"));
        // A path inside a folder that does not exist fails in both modes too.
        EXPECT_FALSE(host::write_whole_file("NO/SUCH.GRF", fresh, only_new, error));
    }
    EXPECT_EQ(entries(), std::vector<std::string>{"FOLDER.GRF"});
}

}  // namespace
