// The directory search the chooser lists from, and opening names without regard to case.
#include "machine/files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/temporary_directory.h"

namespace fs = std::filesystem;

namespace {

// touch and search both use bare names, so they act on whatever directory is current during the
// test.
struct FilesTest : testing::Test {
    static void touch(const std::string& name, const std::string& content = "x") {
        std::ofstream(name, std::ios::binary) << content;
    }
    // Gathers names in the order the search yields them, calling find_first once and then
    // find_next until one returns false. An empty result means nothing matched.
    static std::vector<std::string> search(const char* pattern) {
        std::vector<std::string> names;
        machine::DirectorySearch search;
        for (bool found = search.find_first(pattern); found; found = search.find_next()) {
            names.push_back(search.name());
        }
        return names;
    }
    TemporaryDirectory directory;
};

TEST_F(FilesTest, SearchIsSortedCaseBlindAndListsOnlyEightPlusThreeNames) {
    for (const char* name : {"ZEBRA.GRF", "harbour.grf", "Apple.Grf", "LONGNAME1.GRF", "A.GRF.BAK",
                             "NOTES.TXT", ".HIDDEN.GRF", "TWO.GRFX"}) {
        touch(name);
    }
    fs::create_directory("FOLDER.GRF");
    // Order ignores case, and the directory is listed too. LONGNAME1.GRF has a nine-character
    // base, and A.GRF.BAK, .HIDDEN.GRF and TWO.GRFX do not fit the eight-plus-three form, so none
    // of them appear.
    std::vector<std::string> expected{"Apple.Grf", "FOLDER.GRF", "harbour.grf", "ZEBRA.GRF"};
    EXPECT_EQ(search("*.GRF"), expected);
    EXPECT_TRUE(search("*.PCX").empty());
}

TEST_F(FilesTest, NamesOpenWithoutRegardToCaseAndDirectoriesDoNotOpen) {
    touch("harbour.grf", "abc");
    fs::create_directory("FOLDER.GRF");
    machine::FileReader reader;
    ASSERT_TRUE(reader.open("HARBOUR.GRF"));
    EXPECT_EQ(reader.read_byte(), 'a');
    uint8_t rest[8];
    // read_block returns the count it actually read: 2 of the 8 asked for. read_byte then returns
    // -1 once the end is reached.
    EXPECT_EQ(reader.read_block(rest, sizeof rest), 2u);
    EXPECT_EQ(reader.read_byte(), -1);
    EXPECT_FALSE(machine::file_opens("FOLDER.GRF"));
    EXPECT_FALSE(machine::file_opens("MISSING.GRF"));
}

}  // namespace
