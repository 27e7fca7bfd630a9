// The program's own options (those that begin with "--").
#include "game/command_line.h"

#include <cstdlib>
#include <cstring>

// Adjacent literals join into one string, and every line ends in a newline, so the text can be
// written out as it stands; of the display letters it lists, only those that `driver_for_letter`
// names choose a fixed driver.
const char usage_text[] =
    "usage: vorlan [LETTER] [--pictures DIR | --my-pictures] [--fullscreen] [--scale N]\n"
    "              [--speed N]\n"
    "       vorlan --help | --version\n"
    "\n"
    "The first letter of the first argument chooses the display:\n"
    "  V VGA (default when a display is found)   E EGA   F EGA, two-colour patterns\n"
    "  L EGA 64K   C CGA four colours   G CGA two colours   M, Q MCGA   N EGA mono\n"
    "  H Hercules   A AT&T   P auto-detect with one page   K keyboard only\n"
    "\n"
    "  --pictures DIR  start in DIR, where the *.GRF pictures are\n"
    "                  (without it or --my-pictures: the current directory)\n"
    "  --my-pictures   start in your own pictures folder, $XDG_DATA_HOME/vorlan/pictures\n"
    "                  (~/.local/share/vorlan/pictures), made on first use with copies of\n"
    "                  the bundled pictures\n"
    "  --fullscreen    start in full screen (Alt+Enter or F11 toggles it)\n"
    "  --scale N       window of N times 640 x 480\n"
    "  --speed N       run the animations N times as fast (0.1 to 100)\n"
    "  F12 saves the screen as vorlan-NNNN.png in the current directory, or, when it\n"
    "  takes no file, in your desktop's pictures folder (else your home folder).\n"
    "  VORLAN_SEED=N fixes the random seed.\n"
    "\n"
    "A game pad: the d-pad or left stick moves (diagonals too), A picks (Space),\n"
    "B or Start opens the menu (Esc), Y shows the whole picture (V). While the game\n"
    "shows the mouse pointer, the pad is the mouse: the d-pad or stick moves the\n"
    "pointer, A is the left button, B and Start the right one, Y the middle one.\n";

namespace {

// Accepts only text that is wholly one number within [low, high]. If `end == text` nothing was
// read, and `*end != '\0'` means something trails it, as in "2x". The range test is written
// negated so that NaN, which fails every comparison, is refused too. On refusal `value` is left as
// it was; "1e1" passes as 10.
bool parse_number(const char* text, double low, double high, double& value) {
    char* end = nullptr;
    double number = std::strtod(text, &end);
    if (end == text || *end != '\0' || !(number >= low && number <= high)) {
        return false;
    }
    value = number;
    return true;
}

}  // namespace

CommandLine parse_command_line(int argc, char** argv) {
    CommandLine line;
    // Stops at the first error, so later arguments are not looked at.
    for (int i = 1; i < argc && line.error.empty(); ++i) {
        const char* arg = argv[i];
        // A single dash, as in "-v", is skipped here as well.
        if (std::strncmp(arg, "--", 2) != 0) {
            continue;  // the display letter and anything after it, as it always was
        }
        // Only checks that a next argument exists. It may itself begin with "--": "--pictures
        // --fullscreen" takes "--fullscreen" as the directory.
        bool has_value = i + 1 < argc;
        if (std::strcmp(arg, "--help") == 0) {
            line.help = true;
        } else if (std::strcmp(arg, "--version") == 0) {
            line.version = true;
        } else if (std::strcmp(arg, "--fullscreen") == 0) {
            line.fullscreen = true;
        } else if (std::strcmp(arg, "--my-pictures") == 0) {
            line.my_pictures = true;
        } else if (std::strcmp(arg, "--pictures") == 0) {
            if (!has_value || argv[i + 1][0] == '\0') {
                line.error = "--pictures needs a directory";
            } else {
                // The pre-increment uses up the value, so the loop does not see it again. If the
                // option is given twice, the last one wins.
                line.pictures = argv[++i];
            }
        } else if (std::strcmp(arg, "--scale") == 0) {
            double scale = 0;
            // "2.5" is in range but differs from its truncation, so it is refused; "3.0" is taken
            // as 3.
            if (!has_value || !parse_number(argv[i + 1], 1, 16, scale) ||
                scale != static_cast<int>(scale)) {
                line.error = "--scale needs a whole number from 1 to 16";
            } else {
                line.scale = static_cast<int>(scale);
                ++i;
            }
        } else if (std::strcmp(arg, "--speed") == 0) {
            // Parses straight into `line.speed`. A refusal leaves the default 1.0 there, and the
            // error ends the loop in any case.
            if (!has_value || !parse_number(argv[i + 1], 0.1, 100, line.speed)) {
                line.error = "--speed needs a number from 0.1 to 100";
            } else {
                ++i;
            }
        } else {
            line.error = std::string("unknown option ") + arg;
        }
    }
    // Checked after the loop so that the order of the two options does not matter.
    if (line.error.empty() && line.my_pictures && !line.pictures.empty()) {
        line.error = "--pictures and --my-pictures name two places to start in; give one";
    }
    return line;
}
