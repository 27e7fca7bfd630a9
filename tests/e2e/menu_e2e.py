"""The main menu in a real window, driven by real key presses: Esc during a game opens it, the
arrows move its highlight, the level menu changes the grid of the next game, and the quit menu
ends the program with status 1. Usage: menu_e2e.py GAME_BINARY"""

import sys
import time

from desktop import game_in_empty_directory, highlighted, run_test, wait_for

WHITE = (0xFF, 0xFF, 0xFF)
PAGE = (640, 350)
MAX_X, MAX_Y = 639, 349


def grid_columns(game):
    """Which grids the board may be cut into, told by the dashed line that runs down the left
    edge of the second tile column: x = 213 for 3 columns, x = 159 for 4. The first tile row
    is left out: the cursor's blinking outline comes and goes there."""
    shot = game.screenshot()
    found = []
    for columns in (3, 4):
        x = MAX_X // columns
        tile_height = (MAX_Y - 11) // columns - 1
        rows = [y for y in range(tile_height, columns * tile_height)
                if 2 < y % tile_height < tile_height - 2]
        lit = sum(game.shows_near(shot, x, y, WHITE) for y in rows)
        if lit > len(rows) * 0.5:
            found.append(columns)
    return found


def play(binary):
    with game_in_empty_directory(binary, ["K"], PAGE) as game:
        main = lambda: highlighted(game, 10, 8)
        level = lambda: highlighted(game, 10, 4)
        quit_menu = lambda: highlighted(game, 26, 2)

        game.leave_title()
        game.key("space")          # "NO GRF FILE"
        wait_for("main menu before the first game", main, 0)
        game.key("Return")         # START
        game.key("space")          # the input notice
        time.sleep(1.0)
        game.key("x")              # stops the scramble; play ignores it
        wait_for("the first game's grid", lambda: grid_columns(game), [4])

        game.key("Escape")
        wait_for("main menu during the game", main, 0)
        for line in range(1, 6):
            game.key("Down")
            wait_for("highlight moved by Down", main, line)
        game.key("Return")         # LEVEL
        wait_for("level menu", level, 1)
        game.key("Up")
        wait_for("KID'S highlighted", level, 0)
        game.key("Return")
        wait_for("main menu after the level", main, 0)
        game.key("Escape")         # the new game starts at once
        game.key("space")
        time.sleep(1.0)
        game.key("x")
        wait_for("the new game's grid", lambda: grid_columns(game), [3])

        game.key("Escape")
        wait_for("main menu", main, 0)
        game.key("Up")             # wraps to QUIT
        wait_for("QUIT highlighted", main, 7)
        game.key("Return")
        wait_for("quit menu", quit_menu, 0)
        game.key("Down")
        wait_for("EXIT TO DOS highlighted", quit_menu, 1)
        game.key("Return")
        time.sleep(1.0)
        game.key("space")          # the closing title screen
        status, output = game.wait_exit()
        assert status == 1, "exit status %d" % status
        assert output == "", "unexpected output: %r" % output
    print("main menu, level change and quit: ok")


if __name__ == "__main__":
    sys.exit(run_test(play))
