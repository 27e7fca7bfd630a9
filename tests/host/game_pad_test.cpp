// A game pad on the desktop, played through SDL's virtual joystick as a game controller: it is
// found when plugged in, moves the cursor (a diagonal too), swaps two tiles, opens and closes
// the main menu in keyboard mode, is the mouse in mouse mode, and is let go when unplugged.
#include "host/sdl/game_pad.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "board/board_test_support.h"
#include "game/main_menu.h"
#include "support/menu_reader.h"

namespace {

// One moment of the pad, held for a while of virtual time.
struct PadStep {
    std::function<void(SDL_Joystick*)> set;
    int64_t hold_us;
    std::function<void()> check;  // run when the step ends, while the game waits
};

void button(SDL_Joystick* joystick, SDL_GameControllerButton which, bool down) {
    SDL_JoystickSetVirtualButton(joystick, which, down ? 1 : 0);
}

void release_all(SDL_Joystick* joystick) {
    for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b) {
        SDL_JoystickSetVirtualButton(joystick, b, 0);
    }
    for (int a = 0; a < SDL_CONTROLLER_AXIS_MAX; ++a) {
        SDL_JoystickSetVirtualAxis(joystick, a, 0);
    }
}

PadStep press(SDL_GameControllerButton which) {
    return {[which](SDL_Joystick* j) { button(j, which, true); }, 80'000, nullptr};
}

PadStep stick(int16_t x, int16_t y, int64_t hold_us = 80'000) {
    return {[x, y](SDL_Joystick* j) {
                SDL_JoystickSetVirtualAxis(j, SDL_CONTROLLER_AXIS_LEFTX, x);
                SDL_JoystickSetVirtualAxis(j, SDL_CONTROLLER_AXIS_LEFTY, y);
            },
            hold_us, nullptr};
}

PadStep let_go(std::function<void()> check = nullptr) {
    return {release_all, 120'000, std::move(check)};
}

class GamePadTest : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        pads = std::make_unique<host::GamePads>();
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1;
        desc.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1;
        desc.name = "Virtual test pad";
        int index = SDL_JoystickAttachVirtualEx(&desc);
        ASSERT_GE(index, 0) << SDL_GetError();
        ASSERT_TRUE(SDL_IsGameController(index));
        joystick = SDL_JoystickOpen(index);
        ASSERT_NE(joystick, nullptr) << SDL_GetError();
        instance = SDL_JoystickInstanceID(joystick);
        pump();
        ASSERT_EQ(pads->open_count(), 1) << "the plugged pad was not opened";
    }

    void TearDown() override {
        if (joystick != nullptr) {
            SDL_JoystickClose(joystick);
            SDL_JoystickDetachVirtual(index_of(instance));
        }
        pads.reset();
        BoardTest::TearDown();
    }

    static int index_of(SDL_JoystickID id) {
        for (int i = 0; i < SDL_NumJoysticks(); ++i) {
            if (SDL_JoystickGetDeviceInstanceID(i) == id) {
                return i;
            }
        }
        return -1;
    }

    // SDL's events to the pads, as the window's event pump does.
    void pump() {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            pads->handle(event);
        }
    }

    // Plays `steps` as the game waits, reading the pad as the window does at every frame.
    void play(std::vector<PadStep> steps) {
        size_t next = 0;
        int64_t step_end_us = -1;
        finished = false;
        backend.set_idle_hook([&, steps] {
            int64_t now = machine::clock_now_us();
            if (step_end_us >= 0 && now >= step_end_us) {
                if (steps[next - 1].check) {
                    steps[next - 1].check();
                }
                step_end_us = -1;
            }
            if (step_end_us < 0) {
                if (next == steps.size()) {
                    if (!finished) {
                        finished = true;
                        backend.press_key('x');  // lets the last wait end; play ignores it
                    }
                    return;
                }
                steps[next].set(joystick);
                step_end_us = now + steps[next].hold_us;
                ++next;
            }
            pump();
            pads->poll(static_cast<double>(now) / 1000.0);
        });
        for (int turns = 0; turns < 100; ++turns) {
            play_step(main_menu);
            if (finished && !kbhit()) {
                break;
            }
            blink_cursor();
        }
        backend.set_idle_hook(nullptr);
        EXPECT_TRUE(finished);
    }

    std::unique_ptr<host::GamePads> pads;
    SDL_Joystick* joystick = nullptr;
    SDL_JoystickID instance = -1;
    bool finished = false;
};

TEST_F(GamePadTest, KeyboardModeMovesSwapsAndOpensTheMenu) {
    new_game("V", 4);
    lay_whole_board();
    int16_t first = board.tile_grid[1][0].current;
    int16_t second = board.tile_grid[2][1].current;
    int menu_line = -2;
    play({
        press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT),
        let_go(),
        press(SDL_CONTROLLER_BUTTON_A),
        let_go(),
        stick(30000, 30000),
        let_go(),  // down and right: PgDn
        press(SDL_CONTROLLER_BUTTON_A),
        let_go(),
        press(SDL_CONTROLLER_BUTTON_B),
        let_go([&] { menu_line = menu_highlight(10, 8); }),
        press(SDL_CONTROLLER_BUTTON_START),
        let_go(),
    });
    EXPECT_EQ(game.cursor_col, 2);
    EXPECT_EQ(game.cursor_row, 1);
    EXPECT_EQ(game.selection_pending, 0);
    EXPECT_EQ(board.tile_grid[1][0].current, second);
    EXPECT_EQ(board.tile_grid[2][1].current, first);
    EXPECT_EQ(menu_line, 0) << "B did not open the main menu on START";
    EXPECT_EQ(menu_highlight(10, 8), -2) << "Start did not close the menu";
}

TEST_F(GamePadTest, MouseModeTheStickMovesThePointerAndAClicks) {
    new_game("V", 4, 1);
    lay_whole_board();
    mouse_set_position(10, 10);
    play({
        stick(32767, 0, 1'200'000),
        let_go(),
        press(SDL_CONTROLLER_BUTTON_A),
        let_go(),
    });
    // The pointer went right, off the first column, and A picked the tile under it.
    EXPECT_GT(game.cursor_col, 0);
    EXPECT_EQ(game.cursor_row, 0);
    EXPECT_EQ(game.selection_pending, 1);
}

TEST_F(GamePadTest, AnUnpluggedPadIsLetGo) {
    SDL_JoystickClose(joystick);
    joystick = nullptr;
    ASSERT_EQ(SDL_JoystickDetachVirtual(index_of(instance)), 0) << SDL_GetError();
    pump();
    EXPECT_EQ(pads->open_count(), 0);
    pads->poll(0);  // nothing left to read
}

}  // namespace
