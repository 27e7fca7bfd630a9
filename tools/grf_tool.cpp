// The picture tool's command line: which command, its files and its options.
#include "grf_tool.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

namespace {

const char usage[] =
    "usage: vorlan-grf make PHOTO [OUT.GRF] [--label TEXT] [--area WIDTHxHEIGHT]\n"
    "                      [--fit cover|contain] [--gravity north|centre|south|east|west]\n"
    "                      [--detail] [--quiet]\n"
    "       vorlan-grf render IN.GRF OUT.png [--display LETTER]\n"
    "       vorlan-grf check IN.GRF\n"
    "       vorlan-grf --help | --version\n"
    "\n"
    "make    turns a PNG, JPEG, WebP or SVG photo into a picture file for the game, bound to the\n"
    "        name OUT.GRF (up to 8 letters, digits, _ or - and .GRF). Without OUT.GRF it\n"
    "        goes into the player's pictures folder under a name taken from the photo's.\n"
    "        The picture fills the 640 x 338 picture area (--area to change); --fit contain\n"
    "        shows the whole photo instead, and the part kept is the most detailed one\n"
    "        unless --gravity says where. It then lists tiles that look alike on the V, E\n"
    "        and C displays at 3, 4, 6 and 7 tiles a side, which a player cannot tell\n"
    "        apart; --detail gives them small marks of their own; --quiet prints nothing.\n"
    "render  draws a picture file as the game does on the display of LETTER (E when not\n"
    "        given: C G E F H L M Q N V) and writes the screen as PNG; exit status 2 when\n"
    "        the file fails its integrity test, 1 when it does not open.\n"
    "check   prints the header, the stream and the seeds, and each failed test of the\n"
    "        integrity check; exit status 0 only when the file passes.\n";

// Only the exact lowercase words are accepted; on any other text `fit` is left unchanged.
bool parse_fit(const std::string& text, FitMode& fit) {
    if (text == "cover" || text == "contain") {
        fit = text == "cover" ? FitMode::cover : FitMode::contain;
        return true;
    }
    return false;
}

// Both spellings, "centre" and "center", mean Gravity::centre; nothing but an exact match is
// accepted.
bool parse_gravity(const std::string& text, Gravity& gravity) {
    const struct {
        const char* word;
        Gravity gravity;
    } words[] = {{"north", Gravity::north},   {"centre", Gravity::centre},
                 {"center", Gravity::centre}, {"south", Gravity::south},
                 {"east", Gravity::east},     {"west", Gravity::west}};
    for (const auto& word : words) {
        if (text == word.word) {
            gravity = word.gravity;
            return true;
        }
    }
    return false;
}

// "320x200" sets 320 and 200. "320x", "320x200px" and "x200" are all refused, because a number is
// missing or characters follow it. Values outside 16 to 640 across or 16 to 338 down are refused
// too, including negatives and the overflow values strtol returns.
bool parse_area(const char* text, int& width, int& height) {
    char* end = nullptr;
    long w = std::strtol(text, &end, 10);
    if (end == text || (*end != 'x' && *end != 'X')) {
        return false;
    }
    const char* rest = end + 1;
    long h = std::strtol(rest, &end, 10);
    if (end == rest || *end != '\0' || w < 16 || h < 16 || w > 640 || h > 338) {
        return false;
    }
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

}  // namespace

// The message goes to stderr and the status is returned, so a caller can write `return
// tool_error(...)`.
int tool_error(const std::string& message, int status) {
    std::fprintf(stderr, "vorlan-grf: %s\n", message.c_str());
    return status;
}

// Only '/' counts as a separator: "a/b/c.GRF" gives "c.GRF", and "dir/" gives "".
std::string file_name_of(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// "x.GRF" gives ".", "/x.GRF" gives "/", and "a/b/x.GRF" gives "a/b".
std::string directory_of(const std::string& path) {
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

int grf_tool_main(int argc, char** argv) {
    // With no command, the usage goes to stderr with status 1; asking for help prints it to stdout
    // with status 0.
    if (argc < 2) {
        std::fputs(usage, stderr);
        return 1;
    }
    std::string command = argv[1];
    if (command == "--help" || command == "-h" || command == "help") {
        std::fputs(usage, stdout);
        return 0;
    }
    if (command == "--version") {
        std::printf("vorlan-grf %s\n", VORLAN_VERSION);
        return 0;
    }
    // Files first, then options.
    std::string files[2];
    int file_count = 0;
    MakeOptions make;
    char letter = 'E';
    // Files and options can come in any order. An option is recognised only for its own command,
    // so one meant for another command falls through to the "unknown option" error.
    for (int i = 2; i < argc; ++i) {
        std::string word = argv[i];
        // If an option that needs a value comes last, its branch is not taken, and the option is
        // reported as unknown.
        bool has_value = i + 1 < argc;
        if (word == "--label" && command == "make" && has_value) {
            make.label = argv[++i];
        } else if (word == "--area" && command == "make" && has_value) {
            if (!parse_area(argv[++i], make.width, make.height)) {
                return tool_error(
                    std::string("--area wants WIDTHxHEIGHT from 16x16 to 640x338, not '") +
                    argv[i] + "'");
            }
        } else if (word == "--fit" && command == "make" && has_value) {
            if (!parse_fit(argv[++i], make.fit.fit)) {
                return tool_error(std::string("--fit wants cover or contain, not '") + argv[i] +
                                  "'");
            }
        } else if (word == "--gravity" && command == "make" && has_value) {
            if (!parse_gravity(argv[++i], make.fit.gravity)) {
                return tool_error(
                    std::string("--gravity wants north, centre, south, east or west, not '") +
                    argv[i] + "'");
            }
        } else if (word == "--detail" && command == "make") {
            make.detail = true;
        } else if (word == "--quiet" && command == "make") {
            make.quiet = true;
        } else if (word == "--display" && command == "render" && has_value) {
            std::string value = argv[++i];
            if (value.size() != 1) {
                return tool_error("--display wants one letter: C G E F H L M Q N V");
            }
            // The letter is made uppercase here, but it is checked against the list of displays
            // only in grf_render.
            letter = static_cast<char>(std::toupper(static_cast<unsigned char>(value[0])));
        } else if (word.rfind("--", 0) == 0) {
            return tool_error("unknown option '" + word + "' for " + command +
                              " (vorlan-grf --help)");
        } else if (file_count < 2) {
            files[file_count++] = word;
        } else {
            return tool_error("too many files for " + command + " (vorlan-grf --help)");
        }
    }
    if (command == "make") {
        if (file_count < 1) {
            return tool_error("make wants PHOTO and perhaps OUT.GRF (vorlan-grf --help)");
        }
        // Memory runs out in the conversion of a photo too large for this machine, not in the
        // decoders, which refuse first; the tool says so rather than ending unexplained.
        try {
            // The second file is optional for make; without it, the picture goes to the player's
            // pictures folder.
            return grf_make(files[0].c_str(), file_count == 2 ? files[1].c_str() : nullptr, make);
        } catch (const std::bad_alloc&) {
            return tool_error(files[0] + ": there is not enough memory to make a picture of it");
        }
    }
    if (command == "render") {
        if (file_count != 2) {
            return tool_error("render wants IN.GRF and OUT.png (vorlan-grf --help)");
        }
        return grf_render(files[0].c_str(), files[1].c_str(), letter);
    }
    if (command == "check") {
        if (file_count != 1) {
            return tool_error("check wants one file, IN.GRF (vorlan-grf --help)");
        }
        return grf_check(files[0].c_str());
    }
    // An unknown command is reported only after the arguments are parsed, so an unrecognised
    // option after it is reported first.
    return tool_error("unknown command '" + command + "': make, render or check");
}
