// The main menu and its option menus: their lines, what every item does, which line is
// highlighted when the main menu comes back, and switching between keyboard and mouse.
#include "game/main_menu.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "board/tile_grid.h"
#include "game/menu_texts.h"
#include "game/mouse_setup.h"
#include "machine/graphics/graphics.h"
#include "machine/graphics/image_memory.h"
#include "machine/keyboard.h"
#include "machine/mouse.h"
#include "machine/mouse_driver.h"
#include "picture/chooser.h"
#include "state/display_metrics.h"
#include "state/game_state.h"
#include "support/headless_display.h"
#include "support/menu_reader.h"
#include "support/temporary_directory.h"
#include "ui/popup_menu.h"
#include "ui/status_line.h"

namespace {

// "main:4": the menu on the screen, told apart by its width and line count, and its
// highlighted line; "none" without a menu.
std::string describe(const Shot& shot) {
    static const std::map<std::pair<int, int>, std::string> names = {
        {{10, 8}, "main"},  {{28, 15}, "help"}, {{11, 2}, "sound"},
        {{10, 4}, "level"}, {{12, 2}, "mouse"}, {{26, 2}, "quit"},
    };
    SeenMenu menu;
    if (!menu_in(shot, menu)) {
        return "none";
    }
    auto name = names.find({menu.len, menu.count});
    std::string what = name != names.end() ? name->second : menu.len == 9 ? "images" : "unknown";
    return what + ":" + std::to_string(menu.highlighted);
}

// A group of steps given at once, to a menu driven by the keyboard or by the mouse.
struct Group {
    std::vector<Step> steps;
    bool by_mouse = false;
};
std::vector<Group> keys(std::initializer_list<Step> steps) {
    std::vector<Group> groups;
    for (const Step& step : steps) {
        groups.push_back(Group{{step}, false});
    }
    return groups;
}

class MainMenuTest : public HeadlessDisplay {
protected:
    void SetUp() override {
        HeadlessDisplay::SetUp();
        backend.set_stall_limit_us(5'000'000);
        open("V");
        fresh_run();
    }

    // The state the game driver leaves when it first opens the main menu, keyboard only.
    void fresh_run() {
        main_menu_reset();
        chooser_reset();
        game.quit_requested = 0;
        game.game_over = 0;
        game.sound_on = 1;
        game.use_mouse = 0;
        game.score = 48;
        std::strcpy(game.picture_path, "VORLAN.GRF");
        set_grid_size(4);
    }

    // Gives the groups one at a time, each when a menu waits for the player, keeping a shot
    // of the screen just before. A menu driven by the mouse waits once it has shown the
    // pointer and cleared the event record; one driven by the keyboard, whenever it polls.
    void play(std::vector<Group> groups) {
        shots.clear();
        backend.set_idle_hook([this, groups, next = size_t{0}]() mutable {
            if (next == groups.size()) {
                return;
            }
            const Group& group = groups[next];
            bool mouse_wait = machine::mouse_pointer().visible && mouse_event.condition == 0;
            if (group.by_mouse != (game.use_mouse == 1) || group.by_mouse != mouse_wait) {
                return;
            }
            shots.push_back(shoot());
            give(backend, group.steps);
            ++next;
        });
    }
    std::vector<std::string> seen() const {
        std::vector<std::string> described;
        for (const Shot& shot : shots) {
            described.push_back(describe(shot));
        }
        return described;
    }

    // A left click on line `line` of the main menu (or any 10-character menu of 8 lines).
    static Group click_main_line(int line) {
        int y = 121 + 6 + 10 * line + 4;
        return Group{{pointer(320, y), pointer(320, y, 1), pointer(320, y)}, true};
    }

    std::vector<Shot> shots;

private:
    // The picture chooser lists what is here.
    TemporaryDirectory directory_;
};

TEST_F(MainMenuTest, EveryMenuShowsItsLinesCharacterForCharacter) {
    const std::map<std::string, std::vector<std::string>> menus = {
        {"main",
         {"  START   ", "  IMAGES", "  VIEW", "  HELP", "  SOUND", "  LEVEL", "  MOUSE", "  QUIT"}},
        {"help",
         {"   OBJECT OF THE GAME IS    ", " to unscramble the Vorlan", " puzzle by using arrows or",
          " the mouse to move and swap", " the pieces.", " ..........................", " ",
          "         CONTROL KEYS", " To move use : mouse or keys", " Arrows, PgUp, PgDn HOME ...",
          " To select or swap: SPACEBAR", " or Left button of mouse",
          " For main MENU : press <ESC>", " or Right button of mouse",
          " at any time V to view image"}},
        {"sound", {"  SOUND    ", "  NO SOUND"}},
        {"level", {"  KID'S   ", "  NOVICE  ", "  MEDIUM  ", "  EXPERT  "}},
        {"mouse", {"  KEYBOARD  ", "  MOUSE"}},
        {"quit", {" Continue with the Puzzle ", " ------  EXIT TO DOS -----"}},
    };
    main_menu_choice = 3;
    // HELP, SOUND, LEVEL, MOUSE and QUIT in turn, each left with Esc.
    play(keys({enter, escape, down, enter, escape, down, enter, escape, down, enter, escape, down,
               enter, escape, escape}));
    main_menu();
    std::map<std::string, int> checked;
    for (const Shot& shot : shots) {
        SeenMenu menu;
        ASSERT_TRUE(menu_in(shot, menu));
        std::string name = describe(shot);
        name = name.substr(0, name.find(':'));
        ASSERT_TRUE(menus.count(name)) << name;
        const std::vector<std::string>& lines = menus.at(name);
        ASSERT_EQ(menu.count, static_cast<int>(lines.size())) << name;
        for (size_t i = 0; i < lines.size(); ++i) {
            EXPECT_TRUE(line_reads(shot, menu, static_cast<int>(i), lines[i]))
                << name << " line " << i << " should read \"" << lines[i] << "\"";
        }
        ++checked[name];
    }
    EXPECT_EQ(checked.size(), menus.size());

    // The tables hold the same characters, blanks included.
    auto same = [](const char* const* table, const std::vector<std::string>& lines) {
        for (size_t i = 0; i < lines.size(); ++i) {
            if (lines[i] != table[i]) {
                return false;
            }
        }
        return true;
    };
    EXPECT_TRUE(same(main_menu_items, menus.at("main")));
    EXPECT_TRUE(same(help_items, menus.at("help")));
    EXPECT_TRUE(same(sound_items, menus.at("sound")));
    EXPECT_TRUE(same(level_items, menus.at("level")));
    EXPECT_TRUE(same(mouse_items, menus.at("mouse")));
    EXPECT_TRUE(same(quit_items, menus.at("quit")));
}

TEST_F(MainMenuTest, EveryItemActsAndHighlightsTheRightLineAfterwards) {
    struct Flags {
        uint8_t game_over, quit_requested, sound_on, picture_loaded;
        int16_t grid;
        int16_t score;
    };
    struct Case {
        const char* name;
        int8_t entry;                   // main_menu_choice when the menu opens
        std::function<void()> prepare;  // files on disk and the like
        std::vector<Group> groups;
        std::vector<std::string> seen;  // before each step
        Flags flags;
        int8_t main_choice_after;
    };
    const Flags untouched{0, 0, 1, 7, 4, 48};
    auto picture_file = [] { std::ofstream("A.GRF") << "GRF"; };
    const Case cases[] = {
        {"START", 0, nullptr, keys({enter}), {"main:0"}, untouched, 0},
        {"Esc in the main menu",
         5,
         nullptr,
         keys({down, escape}),
         {"main:5", "main:6"},
         untouched,
         5},
        {"VIEW before any game",
         1,
         nullptr,
         keys({down, enter}),
         {"main:1", "main:2"},
         untouched,
         2},
        {"HELP, twice",
         3,
         nullptr,
         keys({enter, down, down, enter, enter, escape, escape}),
         {"main:3", "help:0", "help:1", "help:2", "main:3", "help:0", "main:3"},
         untouched,
         3},
        {"NO SOUND",
         4,
         nullptr,
         keys({enter, down, enter, escape}),
         {"main:4", "sound:0", "sound:1", "main:4"},
         {0, 0, 0, 7, 4, 48},
         4},
        {"SOUND after NO SOUND",
         4,
         [] { sound_choice = 1; },
         keys({enter, up, enter, escape}),
         {"main:4", "sound:1", "sound:0", "main:4"},
         untouched,
         4},
        {"Esc in the sound menu",
         4,
         nullptr,
         keys({enter, down, escape, escape}),
         {"main:4", "sound:0", "sound:1", "main:4"},
         untouched,
         4},
        {"EXPERT",
         5,
         nullptr,
         keys({enter, down, down, enter, escape}),
         {"main:5", "level:1", "level:2", "level:3", "main:0"},
         {1, 0, 1, 7, 7, 48},
         0},
        {"the level in force",
         5,
         nullptr,
         keys({enter, enter, escape}),
         {"main:5", "level:1", "main:0"},
         {1, 0, 1, 7, 4, 48},
         0},
        {"KID'S",
         5,
         nullptr,
         keys({enter, up, enter, escape}),
         {"main:5", "level:1", "level:0", "main:0"},
         {1, 0, 1, 7, 3, 48},
         0},
        {"Esc in the level menu",
         5,
         nullptr,
         keys({enter, up, escape, escape}),
         {"main:5", "level:1", "level:0", "main:5"},
         untouched,
         5},
        {"MOUSE without a mouse",
         6,
         nullptr,
         keys({enter, down, enter, enter, escape, escape}),
         {"main:6", "mouse:0", "mouse:1", "main:6", "mouse:0", "main:6"},
         untouched,
         6},
        {"Esc in the quit menu",
         7,
         nullptr,
         keys({enter, escape, escape}),
         {"main:7", "quit:0", "main:7"},
         untouched,
         7},
        {"Continue with the Puzzle",
         7,
         nullptr,
         keys({enter, enter}),
         {"main:7", "quit:0"},
         untouched,
         7},
        {"EXIT TO DOS",
         7,
         nullptr,
         keys({enter, down, enter}),
         {"main:7", "quit:0", "quit:1"},
         {1, 1, 1, 7, 4, 48},
         7},
        {"IMAGES without pictures",
         1,
         nullptr,
         keys({enter, key('x'), escape}),
         {"main:1", "none", "main:1"},
         {0, 0, 1, 0, 4, 48},
         1},
        {"IMAGES, a picture picked",
         1,
         picture_file,
         keys({enter, down, enter, escape}),
         {"main:1", "images:0", "images:1", "main:0"},
         {1, 0, 1, 1, 4, 48},
         0},
        {"IMAGES, backed out of",
         1,
         picture_file,
         keys({enter, escape, escape}),
         {"main:1", "images:0", "main:1"},
         {0, 0, 1, 0, 4, 48},
         1},
    };
    backend.set_mouse_attached(false);
    mouse_reset();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh_run();
        for (const auto& entry : std::filesystem::directory_iterator(".")) {
            std::filesystem::remove_all(entry.path());
        }
        game.picture_loaded = 7;  // only IMAGES writes it
        main_menu_choice = c.entry;
        if (c.prepare) {
            c.prepare();
        }
        show_status("BEFORE", 0, 0);
        play(c.groups);
        main_menu();
        EXPECT_EQ(seen(), c.seen);
        EXPECT_EQ(game.game_over, c.flags.game_over);
        EXPECT_EQ(game.quit_requested, c.flags.quit_requested);
        EXPECT_EQ(game.sound_on, c.flags.sound_on);
        EXPECT_EQ(game.picture_loaded, c.flags.picture_loaded);
        EXPECT_EQ(board.grid_cols, c.flags.grid);
        EXPECT_EQ(board.grid_rows, c.flags.grid);
        EXPECT_EQ(game.score, c.flags.score);
        EXPECT_EQ(game.use_mouse, 0);
        EXPECT_EQ(main_menu_choice, c.main_choice_after);
        EXPECT_FALSE(kbhit());
        const char* status = std::string(c.name) == "IMAGES without pictures"
                                 ? "NO GRF FILE PRESS ANY KEY TO CONTINUE"
                                 : "BEFORE";
        EXPECT_TRUE(status_reads(shoot(), status)) << "status line should read " << status;
        EXPECT_EQ(machine::image_alloc_live_count(), 0);
    }
}

TEST_F(MainMenuTest, RememberedChoicesLastTheRunAndStartFreshWithIt) {
    // NO SOUND, then MEDIUM, then leave.
    play(keys({down, down, down, down, enter, down, enter, down, enter, down, enter, escape}));
    main_menu();
    EXPECT_EQ(sound_choice, 1);
    EXPECT_EQ(level_choice, 2);
    EXPECT_EQ(board.grid_cols, 6);

    // Opened again later in the run, each menu highlights what was picked last.
    play(keys({down, down, down, down, down, enter, escape, up, enter, escape, escape}));
    main_menu();
    EXPECT_EQ(seen(),
              (std::vector<std::string>{"main:0", "main:1", "main:2", "main:3", "main:4", "main:5",
                                        "level:2", "main:5", "main:4", "sound:1", "main:4"}));

    main_menu_reset();
    EXPECT_EQ(main_menu_choice, 0);
    EXPECT_EQ(sound_choice, 0);
    EXPECT_EQ(level_choice, 1);
}

TEST_F(MainMenuTest, SwitchingBetweenKeyboardAndMouse) {
    std::string program = "vorlan";
    char* argv[] = {program.data(), nullptr};
    mouse_setup(1, argv);
    ASSERT_EQ(game.use_mouse, 1);

    // Driven by the mouse: MOUSE, then KEYBOARD in the mouse menu (line 0 of a 12-character
    // menu of 2 lines, whose first line is at y = 174 - 12 - 11 + 6).
    int keyboard_y = 174 - 12 - 11 + 6 + 4;
    play({click_main_line(6),
          Group{{pointer(320, keyboard_y), pointer(320, keyboard_y, 1), pointer(320, keyboard_y)},
                true},
          Group{{escape}, false}});
    main_menu();
    EXPECT_EQ(game.use_mouse, 0);
    EXPECT_EQ(seen(), (std::vector<std::string>{"main:0", "mouse:1", "main:6"}));
    ASSERT_EQ(shots.size(), 3u);
    EXPECT_TRUE(status_reads(shots[2], "KEYBOARD: Use Arrows, V, SpaceBar, <ESC>"));

    // And back: the mouse menu opens on KEYBOARD; after MOUSE the main menu follows the mouse
    // and a right click leaves it.
    play({Group{{enter}, false}, Group{{down}, false}, Group{{enter}, false},
          Group{{pointer(320, 200), pointer(320, 200, 2), pointer(320, 200)}, true}});
    main_menu();
    EXPECT_EQ(game.use_mouse, 1);
    EXPECT_EQ(seen(), (std::vector<std::string>{"main:6", "mouse:0", "mouse:1", "main:6"}));
    ASSERT_EQ(shots.size(), 4u);
    EXPECT_TRUE(status_reads(shots[3], "MOUSE: Use Left button,V, Right for MENU"));
    // The play window and mask are in place again for play.
    mouse_event.condition = 0;
    machine::mouse_driver_input(10, 10, 0);
    EXPECT_EQ(mouse_event.condition, 0);
}

TEST_F(MainMenuTest, WithoutMemoryTheMainMenuEndsAndASecondMenuCountsAsCancelled) {
    machine::image_alloc_fail_after(0);
    play(keys({key('x')}));
    main_menu();
    EXPECT_EQ(shots.size(), 1u);
    EXPECT_FALSE(kbhit());

    // The main menu gets its two buffers; the level menu does not.
    main_menu_choice = 5;
    machine::image_alloc_fail_after(2);
    backend.set_idle_hook([this, given = 0]() mutable {
        if (given == 0) {
            backend.press_key(13);
        } else if (given == 1) {
            machine::image_alloc_fail_after(-1);
            backend.press_key('x');
        } else if (given == 2) {
            backend.press_key(27);
        }
        ++given;
    });
    main_menu();
    EXPECT_EQ(board.grid_cols, 4);
    EXPECT_EQ(game.game_over, 0);
    EXPECT_EQ(main_menu_choice, 5);
    EXPECT_EQ(machine::image_alloc_live_count(), 0);
}

}  // namespace
