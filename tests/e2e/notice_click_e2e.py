"""The click that ends the MOUSE notice in a real window on the displays with a second page:
an ordinary click, whose release comes while the board is copied to that page, must leave the
scramble running until the player's next click. Usage:
notice_click_e2e.py GAME_BINARY"""

import sys
import time

from desktop import game_in_empty_directory, highlighted, menu_line_y, run_test, wait_for

MAIN = (10, 8)
# Display, its page, and how long the click on the notice is held.
# (The menus are found on the 640 x 350 page only; Hercules is checked headless.)
CLICKS = [("V", (640, 350), 0.02), ("V", (640, 350), 0.1), ("E", (640, 350), 0.1)]


def board_moves(game):
    board = (0, 0, game.page_width - 1, game.page_height - 50)
    first = game.region(game.screenshot(), board)
    time.sleep(0.3)
    return game.region(game.screenshot(), board) != first


def play(binary):
    for letter, page, held in CLICKS:
        click_the_notice(binary, letter, page, held)
    print("the notice's click leaves the scramble running: ok")


def click_the_notice(binary, letter, page, held):
    with game_in_empty_directory(binary, [letter], page) as game:
        game.leave_title()
        game.key("space")          # "NO GRF FILE"
        wait_for("main menu", lambda: highlighted(game, *MAIN), 0)
        game.click(game.page_width // 2, menu_line_y(*MAIN, 0))  # START: the notice waits
        time.sleep(2.0)
        assert not board_moves(game), "the notice did not wait for a button"
        x, y = game.to_window(game.page_width // 2, 150)
        game.desktop.run("xdotool", "mousemove", str(x), str(y))
        time.sleep(0.1)
        game.desktop.run("xdotool", "mousedown", "1")
        time.sleep(held)
        game.desktop.run("xdotool", "mouseup", "1")
        time.sleep(1.0)
        assert board_moves(game), "%s: the release of a %d ms click on the notice stopped " \
            "the scramble" % (letter, held * 1000)
        game.click(game.page_width // 2, 150)
        time.sleep(1.0)
        assert not board_moves(game), "%s: a click of its own did not stop the scramble" % letter


if __name__ == "__main__":
    sys.exit(run_test(play))
