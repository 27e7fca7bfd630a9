// The player's pictures folder: made and seeded once, entered, and clear errors when it cannot be.
#include "host/my_pictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "support/scoped_variable.h"
#include "support/temporary_directory.h"

namespace fs = std::filesystem;

namespace {

// Collects the bare names of a folder's direct entries, subfolders included, into a set so that
// the tests compare contents without depending on the order the directory is listed in.
std::set<std::string> names_in(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

// Reads the whole file in binary mode, so no newline translation happens; the default-constructed
// iterator marks the end of the stream.
std::string contents(const fs::path& file) {
    std::ifstream stream(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), {}};
}

// A bundled folder with two pictures and things that are not pictures, and a data home below
// the temporary directory where the player's folder does not exist yet.
class MyPictures : public testing::Test {
protected:
    // EXTRA.GRF is a folder and README lacks the .grf ending, so the first-use test expects only
    // the two regular .grf files, in either letter case, to be copied.
    MyPictures() {
        fs::create_directories(bundled / "EXTRA.GRF");
        std::ofstream(bundled / "VORLAN.GRF") << "first picture";
        std::ofstream(bundled / "reef.grf") << "second picture";
        std::ofstream(bundled / "README") << "not a picture";
    }

    // Members initialise in declaration order, so the temporary directory is set up before top
    // records the current path that every path below is built from.
    TemporaryDirectory directory;
    const fs::path top = fs::current_path();
    const fs::path bundled = top / "bundled";
    const fs::path folder = top / "data/vorlan/pictures";
    // Points the data home at top/data, which makes the expected folder top/data/vorlan/pictures;
    // the variable is restored when the fixture ends.
    ScopedVariable data_home{"XDG_DATA_HOME", (top / "data").string()};
};

TEST_F(MyPictures, FirstUseMakesTheFolderWithCopiesOfTheBundledPicturesAndPlaysThere) {
    // An empty string means success; a failure returns a non-empty message, as the failing tests
    // check.
    EXPECT_EQ(enter_player_pictures(bundled.string()), "");
    EXPECT_EQ(fs::current_path(), folder);
    EXPECT_EQ(names_in(folder), (std::set<std::string>{"VORLAN.GRF", "reef.grf"}));
    EXPECT_EQ(contents(folder / "VORLAN.GRF"), "first picture");
    // Only the finished folder may sit in vorlan: no leftover working folder beside it.
    EXPECT_EQ(names_in(top / "data/vorlan"), std::set<std::string>{"pictures"})
        << "nothing left beside the folder";
}

TEST_F(MyPictures, AFolderThatExistsIsPlayedAsThePlayerLeftIt) {
    fs::create_directories(folder);
    std::ofstream(folder / "MINE.GRF") << "the player's own";
    EXPECT_EQ(enter_player_pictures(bundled.string()), "");
    EXPECT_EQ(fs::current_path(), folder);
    // An existing folder is not seeded again, so the bundled pictures do not appear beside
    // MINE.GRF.
    EXPECT_EQ(names_in(folder), std::set<std::string>{"MINE.GRF"});
}

TEST_F(MyPictures, AFolderThatCannotBeMadeIsAnErrorAndChangesNothing) {
    // A regular file where the data folder belongs makes the path impossible to create.
    std::ofstream(top / "data") << "a file where the data folder should be";
    EXPECT_NE(enter_player_pictures(bundled.string()), "");
    // After the failure the current directory is still top, and the blocking file has not been
    // replaced.
    EXPECT_EQ(fs::current_path(), top);
    EXPECT_TRUE(fs::is_regular_file(top / "data"));
}

TEST_F(MyPictures, UnreadableBundledPicturesLeaveNoFolderSoTheNextStartSeedsIt) {
    // The bundled folder does not exist, so seeding fails; vorlan is left existing but empty, so
    // no half-filled pictures folder is taken as finished later.
    EXPECT_NE(enter_player_pictures((top / "missing").string()), "");
    EXPECT_EQ(fs::current_path(), top);
    EXPECT_EQ(names_in(top / "data/vorlan"), std::set<std::string>{});
    // The next call sees no folder and seeds it, giving the two .grf pictures.
    EXPECT_EQ(enter_player_pictures(bundled.string()), "");
    EXPECT_EQ(names_in(folder).size(), 2u);
}

TEST_F(MyPictures, NoHomeIsAnError) {
    // With neither variable set there is nowhere to put the folder.
    ScopedVariable no_data_home("XDG_DATA_HOME", std::nullopt);
    ScopedVariable no_home("HOME", std::nullopt);
    EXPECT_NE(enter_player_pictures(bundled.string()), "");
    EXPECT_EQ(fs::current_path(), top);
}

// Run where the game would say "NO GRF FILE": what it adds on standard error.
TEST_F(MyPictures, AFolderWithNoPicturesSaysWhereThePlayersOwnAreAndHowToPlayThem) {
    // The hint names the directory it ran in; each case runs in its own inner directory, so this
    // path is swapped for that one before matching.
    const std::string here = top.string();
    const std::string mine = folder.string();
    struct Case {
        const char* what;
        std::vector<std::string> files;  // made in the current directory
        bool my_pictures;
        bool folder_exists;
        std::optional<std::string> data_home;
        std::vector<std::string> says;  // empty: nothing to say
    };
    // notes.txt and LONGERNAME.GRF are not counted as pictures, so that case still gets the full
    // hint.
    const Case cases[] = {
        {"pictures here", {"REEF.GRF"}, false, false, (top / "data").string(), {}},
        {"a picture in any case", {"reef.grf"}, false, false, (top / "data").string(), {}},
        {"nothing here, folder yet to be made",
         {"notes.txt", "LONGERNAME.GRF"},
         false,
         false,
         (top / "data").string(),
         {here, mine, "--my-pictures", "made on first use"}},
        {"nothing here, folder made",
         {},
         false,
         true,
         (top / "data").string(),
         {here, mine, "--my-pictures"}},
        {"no home for a folder", {}, false, false, std::nullopt, {here, "--pictures DIR"}},
        {"the player's own folder emptied",
         {},
         true,
         true,
         (top / "data").string(),
         {here, "vorlan-grf make"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a fresh current directory, so files made by one case cannot count as
        // pictures in the next.
        TemporaryDirectory inner;
        const fs::path now = fs::current_path();
        for (const std::string& file : c.files) {
            std::ofstream(now / file) << "x";
        }
        if (c.folder_exists) {
            fs::create_directories(folder);
        }
        ScopedVariable data("XDG_DATA_HOME", c.data_home);
        // HOME is set exactly when the data home is, so the case without a data home has no home
        // at all.
        ScopedVariable home("HOME", c.data_home ? std::optional<std::string>(here) : std::nullopt);
        std::string hint = missing_pictures_hint(c.my_pictures);
        if (c.says.empty()) {
            EXPECT_EQ(hint, "");
        }
        // Taken by value so that the placeholder for here can be replaced by the inner directory.
        for (std::string expected : c.says) {
            if (expected == here) {
                expected = now.string();
            }
            EXPECT_NE(hint.find(expected), std::string::npos) << hint << "\nlacks " << expected;
        }
        // The hint only reads: the folder exists afterwards just when the case made it.
        EXPECT_EQ(c.folder_exists, fs::exists(folder)) << "the hint made nothing";
        // Removed so that the next case starts without the folder.
        fs::remove_all(folder);
    }
}

}  // namespace
