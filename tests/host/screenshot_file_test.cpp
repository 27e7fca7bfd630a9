// Where a screenshot goes: the next free number, and the player's folder when the current
// directory takes no file.
#include "host/screenshot_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/temporary_directory.h"

namespace {

// The writer passed to save_numbered_png; it fails when the stream cannot open, as inside a path
// whose parent is a regular file.
bool write_file(const std::string& path, std::string& error) {
    std::ofstream file(path, std::ios::binary);
    file << "png";
    if (!file) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

// shots holds 0001 and 0003, so 0002 is chosen: the first free number, not one past the highest;
// moved is true only when the first folder was passed over.
TEST(ScreenshotFileTest, GoesToTheFirstFolderThatTakesItUnderTheNextFreeNumber) {
    TemporaryDirectory directory;
    std::ofstream("vorlan-0001.png") << "taken";
    std::ofstream("read-only") << "a file, so nothing can be made inside it";
    std::filesystem::create_directory("shots");
    std::ofstream("shots/vorlan-0001.png") << "taken";
    std::ofstream("shots/vorlan-0003.png") << "taken";

    struct Case {
        std::vector<std::string> folders;
        std::string path;
        bool moved;
    };
    const Case cases[] = {
        {{"", "shots"}, "vorlan-0002.png", false},
        {{"read-only", "shots"}, "shots/vorlan-0002.png", true},
        {{"read-only", "read-only/deeper"}, "", false},
    };
    for (const Case& c : cases) {
        host::SavedFile saved = host::save_numbered_png(c.folders, write_file);
        EXPECT_EQ(saved.path, c.path) << c.folders[0];
        EXPECT_EQ(saved.moved, c.moved) << c.folders[0];
        // Whatever was refused says why, so the player can be told.
        EXPECT_EQ(saved.refused.empty(), c.folders[0].empty()) << c.folders[0];
        if (!saved.path.empty()) {
            EXPECT_TRUE(std::filesystem::exists(saved.path));
            // Removed so that later cases see the same numbers taken.
            std::filesystem::remove(saved.path);
        }
    }
}

TEST(ScreenshotFileTest, PictureHasThePageColoursAtItsOwnSize) {
    // Values are palette indices; index 0 comes out black, and packed 0xRRGGBB entries split into
    // bytes, as in 0xFFFF55 giving FF FF 55.
    const uint8_t pixels[] = {0, 1, 15, 1, 0, 0};
    machine::FrameView frame;
    frame.open = true;
    frame.width = 3;
    frame.height = 2;
    frame.pixels = pixels;
    frame.rgb[1] = 0x0000AA;
    frame.rgb[15] = 0xFFFF55;
    host::RgbImage picture = host::screen_picture(frame);
    ASSERT_EQ(picture.width, 3);
    ASSERT_EQ(picture.height, 2);
    const std::vector<uint8_t> expected = {0, 0, 0,    0, 0, 0xAA, 0xFF, 0xFF, 0x55,
                                           0, 0, 0xAA, 0, 0, 0,    0,    0,    0};
    EXPECT_EQ(picture.rgb, expected);

    // A closed frame gives an empty picture.
    frame.open = false;
    EXPECT_EQ(host::screen_picture(frame).width, 0);
}

}  // namespace
