// Where the player's pictures and screenshots go, from the environment and the user-dirs file.
#include "host/player_folders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/scoped_variable.h"
#include "support/temporary_directory.h"

namespace fs = std::filesystem;

namespace {

// A relative XDG_DATA_HOME is ignored in favour of HOME/.local/share, and with neither variable
// set the result is an empty string.
TEST(PlayerFolders, PicturesFolderFollowsTheDataHomeThenHome) {
    struct Case {
        std::optional<std::string> data_home;
        std::optional<std::string> home;
        std::string expected;
    };
    const Case cases[] = {
        {"/data", "/home/p", "/data/vorlan/pictures"},
        {std::nullopt, "/home/p", "/home/p/.local/share/vorlan/pictures"},
        {"relative/data", "/home/p", "/home/p/.local/share/vorlan/pictures"},
        {std::nullopt, std::nullopt, ""},
    };
    for (const Case& c : cases) {
        ScopedVariable data("XDG_DATA_HOME", c.data_home);
        ScopedVariable home("HOME", c.home);
        EXPECT_EQ(host::player_pictures_folder(), c.expected);
    }
}

// With XDG_CONFIG_HOME unset, the user-dirs file is read from HOME/.config and $HOME is expanded;
// HOME itself is the answer until the named folder exists.
TEST(PlayerFolders, ScreenshotsGoToTheDesktopPicturesFolderWhenItExists) {
    TemporaryDirectory directory;
    const std::string home = fs::current_path().string();
    ScopedVariable home_variable("HOME", home);
    ScopedVariable config("XDG_CONFIG_HOME", std::nullopt);
    EXPECT_EQ(host::player_screenshot_folder(), home);

    fs::create_directories(".config");
    std::ofstream(".config/user-dirs.dirs") << "# written by the desktop\n"
                                               "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
    EXPECT_EQ(host::player_screenshot_folder(), home) << "named but missing";
    fs::create_directory("Bilder");
    EXPECT_EQ(host::player_screenshot_folder(), home + "/Bilder");
}

}  // namespace
