"""Drives the real game binary in a real X server: Xvfb, xdotool for keys and clicks,
ImageMagick's import to read the screen."""

import contextlib
import os
import shutil
import subprocess
import sys
import tempfile
import time


class Desktop:
    """An Xvfb server of its own for one test."""

    def __init__(self, width=1280, height=1024):
        self.size = (width, height)
        self.server = None
        self.display = None

    def __enter__(self):
        read_end, write_end = os.pipe()
        self.server = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0",
             "%dx%dx24" % self.size, "-nolisten", "tcp"],
            pass_fds=[write_end], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        try:
            with os.fdopen(read_end) as pipe:
                self.display = ":" + pipe.readline().strip()
            self._wait_until_serving()
        except BaseException:
            self.server.kill()
            self.server.wait()
            raise
        return self

    def _wait_until_serving(self, timeout=10):
        """Returns once the server answers a client: a server that has just told its number
        may still hang up on the first connections."""
        end = time.time() + timeout
        while time.time() < end:
            answered = subprocess.run(["xdotool", "getdisplaygeometry"], env=self.env(),
                                      stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            if answered.returncode == 0:
                return
            time.sleep(0.05)
        raise AssertionError("the X server %s does not answer" % self.display)

    def __exit__(self, *_):
        self.server.terminate()
        self.server.wait(timeout=10)

    def env(self):
        env = dict(os.environ)
        env["DISPLAY"] = self.display
        env["SDL_VIDEODRIVER"] = "x11"
        env["SDL_AUDIODRIVER"] = "dummy"
        return env

    def run(self, *command):
        return subprocess.run(command, env=self.env(), check=True, capture_output=True,
                              text=True).stdout


class Game:
    """The game running on a desktop, with the geometry of the page inside its window."""

    def __init__(self, desktop, binary, arguments, page_size, directory=None):
        self.desktop = desktop
        self.page_width, self.page_height = page_size
        self.process = subprocess.Popen([binary] + arguments, env=desktop.env(), cwd=directory,
                                        stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                        text=True)
        self.window = self._wait_for_window()

    def _wait_for_window(self, timeout=30):
        end = time.time() + timeout
        while time.time() < end:
            if self.process.poll() is not None:
                raise AssertionError("the game ended before its window opened: %s" %
                                     self.process.stderr.read())
            found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "VORLAN"],
                                   env=self.desktop.env(), capture_output=True, text=True)
            if found.returncode == 0 and found.stdout.split():
                time.sleep(0.5)  # let the first frames arrive
                return found.stdout.split()[0]
            time.sleep(0.2)
        raise AssertionError("no game window within %d s" % timeout)

    def key(self, *names):
        for index, name in enumerate(names):
            try:
                self.desktop.run("xdotool", "key", "--window", self.window, name)
            except subprocess.CalledProcessError:
                # A key that ends the game closes the window between its press and its release,
                # and xdotool then fails: the test sees the ending through wait_exit. A key after
                # the ending is a failure to see. A window that the X server no longer knows by
                # its old id is found again by its title.
                if self._ends_within(2.0):
                    rest = names[index + 1:]
                    if rest:
                        raise AssertionError(
                            "the game ended (status %d) at the key %s, before %s: %s" %
                            (self.process.returncode, name, " ".join(rest),
                             self.process.stderr.read()))
                    return
                self.window = self._wait_for_window()
                self.desktop.run("xdotool", "key", "--window", self.window, name)
            time.sleep(0.15)

    def leave_title(self, timeout=30):
        """Presses a key on the title screen and returns once the title has gone: it looks at
        keys only after each sweep of its fan and drops those pressed meanwhile, so the next key
        must wait. The status line tells, as the next screen writes its own there."""
        status_line = (0, PAGE_MAX_Y - 11, PAGE_MAX_X, PAGE_MAX_Y)
        before = self.region(self.screenshot(), status_line)
        self.key("space")
        end = time.time() + timeout
        while self.region(self.screenshot(), status_line) == before:
            assert time.time() < end, "the title screen did not end within %d s" % timeout
            time.sleep(0.1)

    def _ends_within(self, seconds):
        try:
            self.process.wait(timeout=seconds)
            return True
        except subprocess.TimeoutExpired:
            return False

    def _geometry(self):
        values = {}
        for line in self.desktop.run("xdotool", "getwindowgeometry", "--shell",
                                     self.window).split():
            name, _, value = line.partition("=")
            values[name] = int(value)
        return values["X"], values["Y"], values["WIDTH"], values["HEIGHT"]

    def to_window(self, x, y):
        """Root-window coordinates of the centre of page pixel (x, y), shown at 4:3."""
        left, top, width, height = self._geometry()
        shown_width = min(width, height * 4 // 3)
        shown_height = shown_width * 3 // 4
        origin_x = left + (width - shown_width) // 2
        origin_y = top + (height - shown_height) // 2
        return (origin_x + int((x + 0.5) * shown_width / self.page_width),
                origin_y + int((y + 0.5) * shown_height / self.page_height))

    def click(self, x, y, button=1):
        wx, wy = self.to_window(x, y)
        self.desktop.run("xdotool", "mousemove", str(wx), str(wy))
        time.sleep(0.1)
        self.desktop.run("xdotool", "click", str(button))
        time.sleep(0.15)

    def click_and_move_on(self, x, y, to_x, to_y, button=1):
        """A click on page pixel (x, y) and, at once, a move to (to_x, to_y): the window system
        reports the release and the movement together."""
        wx, wy = self.to_window(x, y)
        tx, ty = self.to_window(to_x, to_y)
        self.desktop.run("xdotool", "mousemove", str(wx), str(wy))
        time.sleep(0.1)
        self.desktop.run("xdotool", "mousedown", str(button))
        time.sleep(0.05)
        self.desktop.run("xdotool", "mouseup", str(button), "mousemove", str(tx), str(ty))
        time.sleep(0.15)

    def screenshot(self):
        handle, path = tempfile.mkstemp(suffix=".ppm")
        os.close(handle)
        try:
            self.desktop.run("import", "-window", "root", "-depth", "8", path)
            return Picture(path)
        finally:
            os.remove(path)

    def colours_near(self, picture, x, y):
        """The colours around page pixel (x, y), so that a one-pixel line softened by the
        smooth scaling is still found."""
        wx, wy = self.to_window(x, y)
        return [picture.at(wx + dx, wy + dy) for dy in (-1, 0, 1) for dx in (-1, 0, 1)]

    def shows_near(self, picture, x, y, expected, tolerance=60):
        return any(close_to(colour, expected, tolerance)
                   for colour in self.colours_near(picture, x, y))

    def lit_near(self, picture, x, y):
        return any(sum(colour) > 120 for colour in self.colours_near(picture, x, y))

    def region(self, picture, box):
        """The window pixels that show the page box (left, top, right, bottom)."""
        left, top = self.to_window(box[0], box[1])
        right, bottom = self.to_window(box[2], box[3])
        return [picture.at(x, y) for y in range(top, bottom + 1)
                for x in range(left, right + 1)]

    def wait_exit(self, timeout=30):
        try:
            self.process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            self.process.kill()
            raise AssertionError("the game did not end within %d s" % timeout)
        return self.process.returncode, self.process.stdout.read()

    def stop(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()


class Picture:
    """A binary PPM screenshot."""

    def __init__(self, path):
        with open(path, "rb") as file:
            data = file.read()
        fields = []
        position = 0
        while len(fields) < 4:
            while data[position:position + 1].isspace():
                position += 1
            if data[position:position + 1] == b"#":
                position = data.index(b"\n", position) + 1
                continue
            end = position
            while not data[end:end + 1].isspace():
                end += 1
            fields.append(data[position:end])
            position = end
        self.width, self.height = int(fields[1]), int(fields[2])
        self.pixels = data[position + 1:]

    def at(self, x, y):
        offset = (y * self.width + x) * 3
        return tuple(self.pixels[offset:offset + 3])


def close_to(colour, expected, tolerance=60):
    return all(abs(a - b) <= tolerance for a, b in zip(colour, expected))


WHITE = (0xFF, 0xFF, 0xFF)
# The menus below are those of the 640 x 350 page.
PAGE_MAX_X, PAGE_MAX_Y = 639, 349


def menu_box(length, count):
    """The box of a menu whose first line has `length` characters, on the 640 x 350 page."""
    half_width = 4 * max(length, 8) + 6
    half_height = 5 * count + 2
    return (PAGE_MAX_X // 2 - half_width, PAGE_MAX_Y // 2 - half_height - 11,
            PAGE_MAX_X // 2 + half_width + 2, PAGE_MAX_Y // 2 + half_height - 7)


def menu_line_y(length, count, line):
    """The page y of the middle of line `line` of that menu."""
    return menu_box(length, count)[1] + 10 + 10 * line


def highlighted(game, length, count):
    """The highlighted line of the menu on the screen now, or None when its frame is not
    there. The probe sits right of the text, where only the highlight puts ink."""
    shot = game.screenshot()
    left, top, right, bottom = menu_box(length, count)
    frame = [(x, top) for x in range(left, right + 1, 7)] + \
            [(x, bottom) for x in range(left, right + 1, 7)] + \
            [(left, y) for y in range(top, bottom + 1, 5)] + \
            [(right, y) for y in range(top, bottom + 1, 5)]
    if not all(game.shows_near(shot, x, y, WHITE) for x, y in frame):
        return None
    lit = [line for line in range(count)
           if game.shows_near(shot, left + 7 + 8 * max(length, 8), top + 10 + 10 * line, WHITE)]
    return lit[0] if len(lit) == 1 else lit


def wait_for(what, probe, expected, timeout=10):
    end = time.time() + timeout
    seen = None
    while time.time() < end:
        seen = probe()
        if seen == expected:
            return
        time.sleep(0.2)
    raise AssertionError("%s: expected %r, saw %r" % (what, expected, seen))


def tools_present():
    return all(shutil.which(tool) for tool in ("Xvfb", "xdotool", "import"))


@contextlib.contextmanager
def game_in_empty_directory(binary, arguments, page_size):
    """The game started on a desktop of its own in a directory with no pictures, and stopped
    however the test ends."""
    with Desktop() as desktop, tempfile.TemporaryDirectory() as empty:
        game = Game(desktop, binary, arguments, page_size, directory=empty)
        try:
            yield game
        finally:
            game.stop()


def run_test(check):
    """Runs `check` on the game binary named on the command line; the exit status for ctest."""
    if not tools_present():
        print("Xvfb, xdotool or import missing")
        return 1
    check(sys.argv[1])
    return 0
