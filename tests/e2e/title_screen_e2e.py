"""The title screen in a real window: the title, the fan and the status line in their colours,
and a key press that leaves it. Usage: title_screen_e2e.py GAME_BINARY"""

import sys
import time

from desktop import game_in_empty_directory, run_test

LIGHT_BLUE, YELLOW = (0x55, 0x55, 0xFF), (0xFF, 0xFF, 0x55)
CYAN, MAGENTA = (0x00, 0xAA, 0xAA), (0xAA, 0x00, 0xAA)

DISPLAYS = [
    # letter, page size, screen max, title colour, shadow (= status line) colour, title box
    ("V", (640, 350), (639, 349), LIGHT_BLUE, YELLOW, (31, 174, 606, 205)),
    ("C", (320, 200), (319, 199), CYAN, MAGENTA, (15, 99, 302, 114)),
]


def check_title(binary, letter, page, screen_max, title_colour, status_colour, title_box):
    with game_in_empty_directory(binary, [letter], page) as game:
        shot = game.screenshot()
        left, top, right, bottom = title_box
        title_hits = sum(
            game.shows_near(shot, x, y, title_colour, 40)
            for y in range(top + 1, bottom, 4) for x in range(left, right, 4))
        assert title_hits > 20, "%s: title colour found at only %d samples" % (
            letter, title_hits)

        max_x, max_y = screen_max
        frame = [game.shows_near(shot, x, max_y, status_colour)
                 for x in range(10, max_x - 10, max_x // 8)]
        assert all(frame), "%s: status line frame not in its colour: %s" % (letter, frame)

        # Fan lines run from under the title to the row above the status line; their
        # colours cycle, so each should show some colour rather than the background.
        centre_x, fan_top = max_x // 2, title_box[3] + 1
        lit = 0
        ends = range(0, max_x, max_x // 16)
        for end_x in ends:
            x = (centre_x + 3 * end_x) // 4
            y = (fan_top + 3 * (max_y - 11)) // 4
            lit += game.lit_near(shot, x, y)
        assert lit >= len(ends) // 2, "%s: only %d of %d fan lines lit" % (
            letter, lit, len(ends))

        # The fan cycles its colours until a key; then the game goes on to the status
        # line's next message and the fan stands still.
        fan_box = (0, fan_top + 5, max_x, max_y - 14)
        status_box = (1, max_y - 11, max_x - 1, max_y - 1)
        later = game.screenshot()
        assert game.region(shot, fan_box) != game.region(later, fan_box), \
            "%s: the fan does not cycle" % letter
        game.key("space")
        time.sleep(1.0)
        after = game.screenshot()
        time.sleep(0.5)
        still = game.screenshot()
        assert game.region(after, fan_box) == game.region(still, fan_box), \
            "%s: the fan still cycles after a key" % letter
        assert game.region(after, status_box) != game.region(later, status_box), \
            "%s: the status line did not change after a key" % letter


def check_every_display(binary):
    for display in DISPLAYS:
        check_title(binary, *display)
        print("title screen on %s: ok" % display[0])


if __name__ == "__main__":
    sys.exit(run_test(check_every_display))
