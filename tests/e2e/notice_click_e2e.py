"""The click that ends the MOUSE notice in a real window on V: an ordinary click of 100 ms,
whose release comes while the board is copied to the second page, must leave the scramble
running until the player's next click. Usage:
notice_click_e2e.py GAME_BINARY"""

import sys
import time

from desktop import game_in_empty_directory, highlighted, menu_line_y, run_test, wait_for

PAGE = (640, 350)
MAIN = (10, 8)
BOARD = (0, 0, 639, 300)


def board_moves(game):
    first = game.region(game.screenshot(), BOARD)
    time.sleep(0.3)
    return game.region(game.screenshot(), BOARD) != first


def play(binary):
    with game_in_empty_directory(binary, ["V"], PAGE) as game:
        game.leave_title()
        game.key("space")          # "NO GRF FILE"
        wait_for("main menu", lambda: highlighted(game, *MAIN), 0)
        game.click(320, menu_line_y(*MAIN, 0))   # START: the notice waits for a button
        time.sleep(2.0)
        assert not board_moves(game), "the notice did not wait for a button"
        x, y = game.to_window(320, 150)
        game.desktop.run("xdotool", "mousemove", str(x), str(y))
        time.sleep(0.1)
        game.desktop.run("xdotool", "mousedown", "1")
        time.sleep(0.1)
        game.desktop.run("xdotool", "mouseup", "1")
        time.sleep(1.0)
        assert board_moves(game), "the release of the notice's click stopped the scramble"
        game.click(320, 150)
        time.sleep(1.0)
        assert not board_moves(game), "a click of its own did not stop the scramble"
    print("the notice's click leaves the scramble running: ok")


if __name__ == "__main__":
    sys.exit(run_test(play))
