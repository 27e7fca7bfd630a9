"""The game as a package installs it, started as its menu entry starts it: from an empty
directory with a fresh home, it must make the player's pictures folder, copy the bundled pictures
there and list them in the picture chooser, in a window whose class is the entry's and which
carries its icon. Typed in a folder with no pictures, it says where the player's own are.
Usage: VORLAN_PACKAGE_ROOT=DIR installed_package.py, where DIR is the package unpacked
(dpkg-deb -x)."""

import os
import shlex
import shutil
import sys
import tempfile
import time

from desktop import Desktop, Game, highlighted, tools_present

PAGE = (640, 350)
DESKTOP_ENTRY = "usr/share/applications/org.vorlan.Vorlan.desktop"


def entry_field(root, key):
    """A line of the menu entry, by its key."""
    with open(os.path.join(root, DESKTOP_ENTRY)) as entry:
        for line in entry:
            if line.startswith(key + "="):
                return line[len(key) + 1:].strip()
    raise AssertionError("the menu entry has no %s line" % key)


def entry_command(root):
    """The Exec line of the menu entry, as words."""
    return shlex.split(entry_field(root, "Exec"))


def check_window_identity(root, game):
    """The window's class is what the menu entry expects, and it carries an icon."""
    expected = entry_field(root, "StartupWMClass")
    assert entry_field(root, "Icon") == expected, "the entry's icon is not named after its class"
    wm_class = game.desktop.run("xprop", "-id", game.window, "WM_CLASS")
    assert wm_class.strip() == 'WM_CLASS(STRING) = "%s", "%s"' % (expected, expected), wm_class
    # The first two numbers of the icon property are its width and height.
    icon = game.desktop.run("xprop", "-id", game.window, "-f", "_NET_WM_ICON", "32c",
                            " = $0 x $1\n", "_NET_WM_ICON")
    assert icon.strip() == "_NET_WM_ICON(CARDINAL) = 128 x 128", icon


def check_no_pictures_hint(game_binary, folder):
    """Started in a folder with no pictures, the game says where the player's own are."""
    with Desktop() as desktop:
        game = Game(desktop, game_binary, [], PAGE, directory=folder)
        game.stop()
    said = game.process.stderr.read()
    mine = os.path.join(os.environ["HOME"], ".local/share/vorlan/pictures")
    assert folder in said and mine in said and "--my-pictures" in said, said


def chooser_shows(game, names):
    """Whether the screen shows the frame of a picture list of these names."""
    return highlighted(game, len("* IMAGES "), len(names) + 1) is not None


def check(root):
    bundled = sorted(os.listdir(os.path.join(root, "usr/share/vorlan/pictures")))
    assert len(bundled) >= 2, "the package brings %r" % bundled
    command = entry_command(root)
    with tempfile.TemporaryDirectory() as home, tempfile.TemporaryDirectory() as empty:
        os.environ["HOME"] = home
        os.environ.pop("XDG_DATA_HOME", None)
        # The packaged programs only, as a desktop session's PATH would find them installed.
        os.environ["PATH"] = "%s:%s:%s" % (os.path.join(root, "usr/games"),
                                          os.path.join(root, "usr/bin"), os.environ["PATH"])
        binary = shutil.which(command[0])
        assert binary and binary.startswith(root), "%s found at %s" % (command[0], binary)
        with Desktop() as desktop:
            game = Game(desktop, binary, command[1:], PAGE, directory=empty)
            try:
                check_window_identity(root, game)
                game.key("space")  # leaves the title screen
                end = time.time() + 15
                while not chooser_shows(game, bundled):
                    assert time.time() < end, "the picture list of %d names never showed" % \
                        len(bundled)
                    time.sleep(0.3)
            finally:
                game.stop()
        folder = os.path.join(home, ".local/share/vorlan/pictures")
        assert sorted(os.listdir(folder)) == bundled, "seeded: %r" % os.listdir(folder)
        assert os.listdir(empty) == [], "left in the start directory: %r" % os.listdir(empty)
        check_no_pictures_hint(binary, empty)
    print("installed game from its menu entry lists the %d bundled pictures in a window tied to "
          "the entry, and says where they are when started in a folder without pictures: ok" %
          len(bundled))


if __name__ == "__main__":
    if not tools_present():
        print("Xvfb, xdotool or import missing")
        sys.exit(1)
    package_root = os.environ.get("VORLAN_PACKAGE_ROOT")
    if not package_root:
        print("VORLAN_PACKAGE_ROOT names no unpacked package")
        sys.exit(1)
    check(os.path.abspath(package_root))
