"""Quick clicks in a real window: in the main menu and the level menu, driven by the mouse, each
click is followed at once by a move to another line, and the menus still act on the line
clicked. Usage:
quick_click_e2e.py GAME_BINARY"""

import sys
import time

from desktop import game_in_empty_directory, highlighted, menu_line_y, run_test, wait_for

PAGE = (640, 350)
MAIN, LEVEL, QUIT = (10, 8), (10, 4), (26, 2)


def play(binary):
    with game_in_empty_directory(binary, ["V"], PAGE) as game:
        main = lambda: highlighted(game, *MAIN)
        level = lambda: highlighted(game, *LEVEL)
        quit_menu = lambda: highlighted(game, *QUIT)

        game.leave_title()
        game.key("space")          # "NO GRF FILE"
        wait_for("main menu", main, 0)
        # Each click moves on at once to where the next menu will put its highlight: a move
        # that the window system reports only after that menu opened changes nothing there.
        level_line = 1
        for picked in (0, 2, 1, 3, 0):
            game.click_and_move_on(320, menu_line_y(*MAIN, 5), 320,
                                   menu_line_y(*LEVEL, level_line))
            wait_for("level menu after a quick click on LEVEL", level, level_line)
            # A level picked starts a new game: the main menu comes back on START.
            game.click_and_move_on(320, menu_line_y(*LEVEL, picked), 320,
                                   menu_line_y(*MAIN, 0))
            wait_for("main menu after a quick click on a level", main, 0)
            level_line = picked
        game.click_and_move_on(320, menu_line_y(*MAIN, 7), 320, menu_line_y(*QUIT, 0))
        wait_for("quit menu after a quick click on QUIT", quit_menu, 0)
        game.click_and_move_on(320, menu_line_y(*QUIT, 1), 320, menu_line_y(*QUIT, 0))
        time.sleep(1.0)
        game.key("space")          # the closing title screen
        status, output = game.wait_exit()
        assert status == 1, "exit status %d" % status
    print("quick clicks in the main menu: ok")


if __name__ == "__main__":
    sys.exit(run_test(play))
