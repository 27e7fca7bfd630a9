// The picture chooser: pages of names for 0, 14, 15 and 16 files, "* MORE *" and where it
// leads, what a pick sets, the test-open, and names that are or are not listed.
#include "picture/chooser.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/headless/headless_backend.h"
#include "machine/graphics/graphics.h"
#include "machine/graphics/image_memory.h"
#include "machine/keyboard.h"
#include "machine/mouse.h"
#include "picture_test_support.h"
#include "state/display_metrics.h"
#include "state/game_state.h"
#include "support/headless_display.h"
#include "support/menu_reader.h"
#include "ui/popup_menu.h"

namespace {

// The lines of the menu on a shot, each checked against `expected`.
void expect_menu(const Shot& shot, const std::vector<std::string>& expected, int highlighted) {
    SeenMenu menu;
    ASSERT_TRUE(menu_in(shot, menu)) << "no menu on the screen";
    ASSERT_EQ(menu.count, static_cast<int>(expected.size()));
    EXPECT_EQ(menu.highlighted, highlighted);
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_TRUE(line_reads(shot, menu, static_cast<int>(i), expected[i]))
            << "line " << i << " should read \"" << expected[i] << "\"";
    }
}

std::vector<std::string> page_of(const std::vector<std::string>& names, size_t first, size_t count,
                                 bool more) {
    std::vector<std::string> lines{"* IMAGES "};
    lines.insert(lines.end(), names.begin() + first, names.begin() + first + count);
    if (more) {
        lines.push_back("* MORE *");
    }
    return lines;
}

void touch(const std::string& name, const std::string& contents = "GRF") {
    std::ofstream(name, std::ios::binary) << contents;
}

// NAME01 .. NAMEnn, listed in that order.
std::vector<std::string> make_pictures(int count) {
    std::vector<std::string> names;
    for (int i = 1; i <= count; ++i) {
        std::string name = (i < 10 ? "NAME0" : "NAME") + std::to_string(i);
        touch(name + ".GRF");
        names.push_back(name);
    }
    return names;
}

class ChooserTest : public HeadlessDisplay {
protected:
    void SetUp() override {
        HeadlessDisplay::SetUp();
        chooser_reset();
        backend.set_stall_limit_us(5'000'000);
        open("V");
        std::strcpy(game.picture_path, "VORLAN.GRF");
    }

    // Presses `keys` one at a time, each when the program waits for one, keeping a shot of
    // the screen as it was just before.
    void press(std::vector<Step> keys) {
        shots.clear();
        backend.set_idle_hook([this, keys, next = size_t{0}]() mutable {
            if (next < keys.size()) {
                shots.push_back(shoot());
                keys[next](backend);
                ++next;
            }
        });
    }

    TemporaryDirectory directory;
    std::vector<Shot> shots;
};

TEST_F(ChooserTest, NoMatchingFileSaysSoWithAWaitAndShowsNoMenu) {
    touch("VORLAN.PCX");
    std::filesystem::create_directory("PICTURES");
    game.game_over = 0;
    press({key('x')});
    EXPECT_EQ(choose_picture("*.GRF"), 0);
    ASSERT_EQ(shots.size(), 1u);
    SeenMenu menu;
    EXPECT_FALSE(menu_in(shots[0], menu));
    EXPECT_FALSE(kbhit());
    EXPECT_STREQ(game.picture_path, "VORLAN.GRF");
    EXPECT_EQ(game.game_over, 0);

    // The status line reads the message with the key wait.
    EXPECT_TRUE(status_reads(shots[0], "NO GRF FILE PRESS ANY KEY TO CONTINUE"));
}

TEST_F(ChooserTest, NoMatchingFileWithTheMouseWaitsForAButton) {
    mouse_reset();
    mouse_set_handler(play_event_mask, mouse_handler);
    game.use_mouse = 1;
    backend.set_idle_hook([this, clicked = false]() mutable {
        if (!clicked) {
            clicked = true;
            backend.move_mouse(10, 10, 1);
        }
    });
    EXPECT_EQ(choose_picture("*.GRF"), 0);
    EXPECT_FALSE(kbhit());
}

TEST_F(ChooserTest, PagesHoldFifteenNamesAndMoreLeadsOnAndBack) {
    struct Case {
        int files;
        std::vector<Step> keys;  // the last one leaves with Esc
        // What each shot shows: the first name of the page, how many, and "* MORE *".
        struct Page {
            size_t first, count;
            bool more;
            int highlighted;
        };
        std::vector<Page> pages;
    };
    const Case cases[] = {
        {14, {escape}, {{0, 14, false, 0}}},
        // "* MORE *" on a single full page shows the same page again.
        {15, {up, enter, escape}, {{0, 15, true, 0}, {0, 15, true, 16}, {0, 15, true, 16}}},
        // Page 2 holds the 16th name and "* MORE *" too, which leads back to page 1.
        {16,
         {up, enter, up, enter, escape},
         {{0, 15, true, 0},
          {0, 15, true, 16},
          {15, 1, true, 0},
          {15, 1, true, 2},
          {0, 15, true, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.files) + " files");
        for (const auto& entry : std::filesystem::directory_iterator(".")) {
            std::filesystem::remove_all(entry.path());
        }
        chooser_reset();
        std::vector<std::string> names = make_pictures(c.files);
        game.game_over = 0;
        press(c.keys);
        EXPECT_EQ(choose_picture("*.GRF"), 0);  // Esc: VORLAN.GRF is not here
        ASSERT_EQ(shots.size(), c.pages.size());
        for (size_t i = 0; i < shots.size(); ++i) {
            SCOPED_TRACE("shot " + std::to_string(i));
            const auto& page = c.pages[i];
            expect_menu(shots[i], page_of(names, page.first, page.count, page.more),
                        page.highlighted);
        }
        EXPECT_STREQ(game.picture_path, "VORLAN.GRF");
        EXPECT_EQ(game.game_over, 0);
        EXPECT_EQ(machine::image_alloc_live_count(), 0);
    }
}

TEST_F(ChooserTest, PickingANameMakesItThePictureAndEndsTheGame) {
    std::vector<std::string> names = make_pictures(16);
    // On page 2, the 16th name.
    press({up, enter, down, enter});
    game.game_over = 0;
    EXPECT_EQ(choose_picture("*.GRF"), 1);
    EXPECT_STREQ(game.picture_path, "NAME16.GRF");
    EXPECT_EQ(game.game_over, 1);
    EXPECT_EQ(image_choice, 1);

    // The same picture again still ends the game; the remembered line opens first.
    game.game_over = 0;
    press({enter});
    EXPECT_EQ(choose_picture("*.GRF"), 1);
    ASSERT_EQ(shots.size(), 1u);
    expect_menu(shots[0], page_of(names, 0, 15, true), 1);
    EXPECT_STREQ(game.picture_path, "NAME01.GRF");
    EXPECT_EQ(game.game_over, 1);
}

TEST_F(ChooserTest, BackingOutOrPickingTheTitleKeepsThePicture) {
    make_pictures(3);
    touch("VORLAN.GRF");
    struct Case {
        const char* name;
        std::vector<Step> keys;
        int8_t choice_after;
    };
    const Case cases[] = {
        {"escape", {down, down, escape}, 0},
        {"the title", {enter}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (bool old_opens : {true, false}) {
            std::strcpy(game.picture_path, old_opens ? "VORLAN.GRF" : "GONE.GRF");
            game.game_over = 0;
            press(c.keys);
            EXPECT_EQ(choose_picture("*.GRF"), old_opens ? 1 : 0);
            EXPECT_STREQ(game.picture_path, old_opens ? "VORLAN.GRF" : "GONE.GRF");
            EXPECT_EQ(game.game_over, 0);
            EXPECT_EQ(image_choice, c.choice_after);
        }
    }
}

TEST_F(ChooserTest, ListsWhatFitsEightAndThreeAndOpensNamesInAnyCase) {
    touch("b.grf");
    touch("A.GRF");
    touch("Cat.Grf");
    touch("LONGNAME9.GRF");  // 9 characters: no slot holds it
    touch("TOOLONG.GRFX");
    touch("PLAIN.PCX");
    std::filesystem::create_directory("FOLDER.GRF");
    // Sorted without regard to case, the directory among the files.
    const std::vector<std::string> listed = {"* IMAGES ", "A", "b", "Cat", "FOLDER"};
    struct Case {
        std::vector<Step> keys;
        const char* path;
        uint8_t result;
    };
    const Case cases[] = {
        {{down, down, enter}, "b.GRF", 1},
        {{down, down, down, enter}, "Cat.GRF", 1},
        // A directory is listed and picked like a file, but does not open as one.
        {{up, enter}, "FOLDER.GRF", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        chooser_reset();
        game.game_over = 0;
        press(c.keys);
        EXPECT_EQ(choose_picture("*.GRF"), c.result);
        ASSERT_FALSE(shots.empty());
        expect_menu(shots[0], listed, 0);
        EXPECT_STREQ(game.picture_path, c.path);
        EXPECT_EQ(game.game_over, 1);
    }
}

TEST_F(ChooserTest, WithoutMemoryForTheMenuItCountsAsBackingOut) {
    make_pictures(2);
    touch("VORLAN.GRF");
    machine::image_alloc_fail_after(0);
    press({key('x')});
    game.game_over = 0;
    EXPECT_EQ(choose_picture("*.GRF"), 1);
    machine::image_alloc_fail_after(-1);
    EXPECT_STREQ(game.picture_path, "VORLAN.GRF");
    EXPECT_EQ(game.game_over, 0);
    EXPECT_FALSE(kbhit());
    EXPECT_EQ(machine::image_alloc_live_count(), 0);
}

}  // namespace
