// The picture tool's commands run in-process: a photograph made into a picture file that the
// game opens and draws, rendering and checking with their exit statuses, and bad input met
// with one line and a non-zero status.
#include "grf_tool.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "host/image_file.h"
#include "photos/crafted_photos.h"
#include "picture/renderer.h"
#include "picture_test_support.h"
#include "state/display_metrics.h"
#include "support/scoped_variable.h"
#include "support/synthetic_photograph.h"

namespace {

int run(std::vector<std::string> words, std::string* error_output = nullptr,
        std::string* output = nullptr) {
    // The tool sees its own name as argv[0], so argc counts it: {"check", "X.GRF"} becomes three
    // words and an argc of 3.
    words.insert(words.begin(), "vorlan-grf");
    // The argv entries point into the strings held by `words`, which is taken by value and is not
    // changed again, so the pointers stay valid through the call.
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    // argv ends with a null entry, as a C main expects, but argc is `words.size()`, which does not
    // count it.
    argv.push_back(nullptr);
    // Both streams are captured before the call and read back after it, so nothing the tool prints
    // reaches the test log. A caller that passes null pointers simply discards the text.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    int status = grf_tool_main(static_cast<int>(words.size()), argv.data());
    std::string said = testing::internal::GetCapturedStdout();
    std::string errors = testing::internal::GetCapturedStderr();
    if (output != nullptr) {
        *output = said;
    }
    if (error_output != nullptr) {
        *error_output = errors;
    }
    return status;
}

TEST(GrfTool, APhotographBecomesAPictureTheGameDraws) {
    TemporaryDirectory scratch;
    std::string error;
    ASSERT_TRUE(host::save_png("photo.png", synthetic_photograph(), error)) << error;
    ASSERT_EQ(run({"make", "photo.png", "SCENE.GRF"}), 0);
    EXPECT_EQ(run({"check", "SCENE.GRF"}), 0);

    // The picture is drawn the way the game draws it. The E display's metrics come from `display`,
    // which the display set-up fills in when it opens.
    ScopedDisplay screen('E');
    // draw_picture prints only when it ends the run on a bad file, so empty captured output means
    // the file was drawn normally.
    testing::internal::CaptureStdout();
    draw_picture("", "SCENE.GRF", display.outline_colour, display.ink_colour, display.x_divisor,
                 static_cast<uint8_t>(display.y_divisor), display.colour_scheme);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    // Sky, sun, hills, lake and house come out as colours of their own.
    std::set<int> colours;
    // This samples every third pixel, starting at 2 so that the frame line at row 0 and column 0
    // never counts as a colour. The bounds stay short of the right and bottom frame lines.
    for (int16_t y = 2; y < 336; y += 3) {
        for (int16_t x = 2; x < 638; x += 3) {
            colours.insert(getpixel(x, y));
        }
    }
    // Five is one colour for each of the regions the synthetic photograph holds.
    EXPECT_GE(colours.size(), 5u);
    EXPECT_NE(getpixel(470, 80), getpixel(470, 20));    // the sun against the sky
    EXPECT_NE(getpixel(390, 270), getpixel(300, 300));  // the house against the hill
}

TEST(GrfTool, RenderWritesTheScreenAndSaysHowTheFileFared) {
    TemporaryDirectory scratch;
    write_bytes("GOOD.GRF",
                grf_bytes(passing_header("GOOD.GRF"), {0x00}, seed_bytes({{100, 100, 4, 7, 2}})));
    // BAD.GRF carries a header chained for the name GOOD.GRF, so it fails the integrity test under
    // its own name. It still renders: the expected result is status 2 and a full 640 x 350 PNG.
    write_bytes("BAD.GRF", grf_bytes(passing_header("GOOD.GRF"), {0x00}));  // bound to another name
    struct Case {
        std::string in, letter;
        int status;
        int width, height;  // of the PNG, 0 when none is written
    };
    // Lower-case h is accepted and gives 720 x 348. A missing file, an unknown letter and a
    // two-letter display all give status 1 and no PNG.
    const Case cases[] = {
        {"GOOD.GRF", "E", 0, 640, 350}, {"GOOD.GRF", "C", 0, 320, 200},
        {"GOOD.GRF", "h", 0, 720, 348}, {"BAD.GRF", "E", 2, 640, 350},
        {"NONE.GRF", "E", 1, 0, 0},     {"GOOD.GRF", "A", 1, 0, 0},
        {"GOOD.GRF", "EE", 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in + " on " + c.letter);
        // This removes the previous case's PNG, so a case that writes nothing cannot load an old
        // image.
        std::filesystem::remove("out.png");
        std::string errors;
        EXPECT_EQ(run({"render", c.in, "out.png", "--display", c.letter}, &errors), c.status);
        // Success prints no error line. Every failing status, including status 2 for a file that
        // was still rendered, prints exactly one.
        EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), c.status == 0 ? 0 : 1) << errors;
        host::RgbImage image;
        std::string error;
        // The load succeeds exactly when a PNG is expected, which is whenever the case lists a
        // non-zero width.
        EXPECT_EQ(host::load_image("out.png", image, error), c.width != 0) << error;
        EXPECT_EQ(image.width, c.width);
        EXPECT_EQ(image.height, c.height);
    }
}

TEST(GrfTool, CheckPassesOnlyAGoodFileAndNamesEachFailure) {
    TemporaryDirectory scratch;
    GrfHeader header = passing_header("PIC.GRF");
    write_bytes("PIC.GRF", grf_bytes(header, {0x00}));
    // passing_header puts signature_c one above the threshold. Setting it to the threshold itself
    // fails, and so does the lower-case label byte where the passing header has a blank.
    header.signature_c = grf_integrity::second_threshold;
    header.label_text[0] = 'a';
    write_bytes("TWO.GRF", grf_bytes(header, {0x00}));
    // CUT.GRF has check_0 set to 5 and declares 40 data bytes. Cutting the whole file to 80 bytes
    // leaves part of the declared stream missing, which counts as a single failure.
    std::vector<uint8_t> cut = grf_bytes(passing_header("CUT.GRF", 5), std::vector<uint8_t>(40, 0));
    cut.resize(80);
    write_bytes("CUT.GRF", cut);

    struct Case {
        const char* file;
        int status;
        int failures;
    };
    for (const Case& c : {Case{"PIC.GRF", 0, 0}, Case{"TWO.GRF", 2, 4}, Case{"CUT.GRF", 2, 1},
                          Case{"NONE.GRF", 1, 0}}) {
        SCOPED_TRACE(c.file);
        // argv is built here without a trailing null, and argc is given as 3 to match the three
        // words.
        std::vector<std::string> words = {"vorlan-grf", "check", c.file};
        std::vector<char*> argv;
        for (std::string& word : words) {
            argv.push_back(word.data());
        }
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        int status = grf_tool_main(3, argv.data());
        std::string output = testing::internal::GetCapturedStdout();
        // Standard error is captured only to keep it out of the log. The failures are counted on
        // standard output alone.
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(status, c.status);
        size_t failures = 0;
        // This counts every occurrence of "FAILED" by restarting each search one character past
        // the last match.
        for (size_t at = output.find("FAILED"); at != std::string::npos;
             at = output.find("FAILED", at + 1)) {
            ++failures;
        }
        // TWO.GRF: signature_c, the label byte, and two links of a chain made for PIC.GRF.
        EXPECT_EQ(failures, static_cast<size_t>(c.failures)) << output;
    }
}

TEST(GrfTool, HelpAndVersionAnswerOnStandardOutput) {
    const struct {
        const char* word;
        std::string starts;
    } cases[] = {
        {"--help", "usage: vorlan-grf make"},
        {"-h", "usage: vorlan-grf make"},
        {"--version", std::string("vorlan-grf ") + VORLAN_VERSION + "\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        std::string errors, output;
        EXPECT_EQ(run({c.word}, &errors, &output), 0);
        // `rfind(s, 0)` can only match at position 0, so this is a starts-with test. For --version
        // the expected text is the whole first line, newline included.
        EXPECT_EQ(output.rfind(c.starts, 0), 0u) << output;
        EXPECT_EQ(errors, "");
    }
}

TEST(GrfTool, BadInputGetsOneLineAndAFailingStatus) {
    TemporaryDirectory scratch;
    // notes.png is text and tiny.png is empty. dot.png is a real 1 x 1 image, so the later dot.png
    // lines fail on their arguments, not on reading the photograph.
    write_bytes("notes.png", {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'});
    write_bytes("tiny.png", {});
    std::string error;
    host::RgbImage dot;
    dot.width = 1;
    dot.height = 1;
    dot.rgb = {200, 10, 10};
    ASSERT_TRUE(host::save_png("dot.png", dot, error));
    const std::vector<std::vector<std::string>> command_lines = {
        {},
        {"paint"},
        {"make", "notes.png", "OUT.GRF"},
        {"make", "tiny.png", "OUT.GRF"},
        {"make", "missing.png", "OUT.GRF"},
        {"make", "dot.png", "A_NAME_TOO_LONG.GRF"},
        {"make", "dot.png", "OUT.GRF", "--area", "5x5"},
        {"make", "dot.png", "NODIR/OUT.GRF"},
        {"make"},
        {"make", "dot.png", "PIC"},
        {"make", "dot.png", "PIC.G"},
        {"make", "dot.png", "PIC.GRF", "--fit", "stretch"},
        {"make", "dot.png", "PIC.GRF", "--gravity", "up"},
        {"render", "OUT.GRF"},
        {"check"},
        {"check", "a", "b"},
        {"check", "--fast", "X.GRF"},
    };
    for (const auto& words : command_lines) {
        std::string line;
        for (const std::string& word : words) {
            line += word + " ";
        }
        SCOPED_TRACE(line);
        std::string errors;
        EXPECT_NE(run(words, &errors), 0);
        EXPECT_GE(std::count(errors.begin(), errors.end(), '\n'), 1);
        // An empty command line only has to print at least one line. Every other command line must
        // print exactly one line beginning with the program's prefix.
        if (!words.empty()) {
            EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
            EXPECT_EQ(errors.rfind("vorlan-grf: ", 0), 0u) << errors;
        }
    }
    // Even a picture of one pixel makes a file that passes.
    EXPECT_EQ(run({"make", "dot.png", "DOT.GRF"}), 0);
    EXPECT_EQ(run({"check", "DOT.GRF"}), 0);
}

TEST(GrfTool, EveryCraftedPhotoIsMadeOrRefusedInOneLineNamingIt) {
    TemporaryDirectory scratch;
    // A directory and a FIFO named like photographs are added as entries that must be refused.
    // Neither is opened for writing here.
    std::filesystem::create_directory("folder.png");
    ASSERT_EQ(::mkfifo("pipe.jpg", 0600), 0);
    std::vector<crafted::NamedPhoto> photos = crafted::every_kind();
    photos.push_back({"folder.png", {}, false});
    photos.push_back({"pipe.jpg", {}, false});
    for (const crafted::NamedPhoto& photo : photos) {
        SCOPED_TRACE(photo.name);
        // The directory and the FIFO already exist under these names, so no bytes are written for
        // them.
        if (photo.name != "folder.png" && photo.name != "pipe.jpg") {
            crafted::write(photo.name, photo.bytes);
        }
        // This removes the last run's output, so the existence check below sees only what this run
        // made.
        std::filesystem::remove("OUT.GRF");
        std::string errors;
        // A small area keeps the conversions quick; the reading is the same.
        const int status =
            run({"make", photo.name, "OUT.GRF", "--area", "96x50", "--quiet"}, &errors);
        EXPECT_EQ(status == 0, photo.good) << errors;
        EXPECT_EQ(std::filesystem::exists("OUT.GRF"), photo.good);
        if (!photo.good) {
            // A refusal names the photograph right after the prefix: "vorlan-grf: " + name + ": ".
            EXPECT_EQ(errors.rfind("vorlan-grf: " + photo.name + ": ", 0), 0u) << errors;
            EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
        }
    }
}

TEST(GrfTool, APortraitPhotoStandsUpAndCmykKeepsItsColours) {
    TemporaryDirectory scratch;
    const host::RgbImage photo = crafted::halves(300, 200);
    crafted::JpegOptions portrait, adobe, plain;
    // EXIF orientation 6 asks for the stored image to be turned a quarter turn clockwise before
    // display. That is how a red left half ends up on top.
    portrait.orientation = 6;
    // Adobe-style CMYK JPEGs store their inks inverted. Both this kind and plain CMYK must come
    // out with the same red and blue as the RGB photograph.
    adobe.ink = crafted::Ink::cmyk_adobe_inverted;
    plain.ink = crafted::Ink::cmyk_plain;
    crafted::write("portrait.jpg", crafted::jpeg(photo, portrait));
    crafted::write("adobe.jpg", crafted::jpeg(photo, adobe));
    crafted::write("plain.jpg", crafted::jpeg(photo, plain));
    ASSERT_EQ(run({"make", "portrait.jpg", "PORTRAIT.GRF", "--quiet"}), 0);
    ASSERT_EQ(run({"make", "adobe.jpg", "ADOBE.GRF", "--quiet"}), 0);
    ASSERT_EQ(run({"make", "plain.jpg", "PLAIN.GRF", "--quiet"}), 0);
    // Upright, the red half is on top; lying down, it would be on the left.
    const host::RgbImage standing = shown_picture("PORTRAIT.GRF");
    // Points 40 rows down and 300 rows down, both on column 320, fall in the top and bottom halves
    // of the upright picture.
    EXPECT_TRUE(colour_around(standing, 320, 40).reddish());
    EXPECT_TRUE(colour_around(standing, 320, 300).bluish());
    for (const char* name : {"ADOBE.GRF", "PLAIN.GRF"}) {
        SCOPED_TRACE(name);
        const host::RgbImage shown = shown_picture(name);
        // Columns 120 and 520 at row 169 lie in the left and right halves, at mid-height of the
        // shown picture.
        EXPECT_TRUE(colour_around(shown, 120, 169).reddish());
        EXPECT_TRUE(colour_around(shown, 520, 169).bluish());
    }
}

TEST(GrfTool, WithNoOutputNameThePictureGoesIntoThePlayersFolderUnderANewName) {
    TemporaryDirectory scratch;
    std::string error;
    ASSERT_TRUE(host::save_png("my holiday.png", synthetic_photograph(), error)) << error;
    // XDG_DATA_HOME is pointed inside the scratch directory, so the players' folder becomes
    // scratch/data/vorlan/pictures and is removed with it.
    const std::string data_home = std::filesystem::current_path().string() + "/data";
    ScopedVariable data_home_variable("XDG_DATA_HOME", data_home);
    const std::string folder = data_home + "/vorlan/pictures";
    // "my holiday.png" loses its space and is upper-cased, then cut to eight letters: MYHOLIDA. On
    // the second run that name is taken, so the eighth letter gives way to a 2: MYHOLID2.
    for (const char* expected : {"MYHOLIDA.GRF", "MYHOLID2.GRF"}) {
        SCOPED_TRACE(expected);
        testing::internal::CaptureStdout();
        std::vector<std::string> words = {"vorlan-grf", "make", "my holiday.png"};
        std::vector<char*> argv;
        for (std::string& word : words) {
            argv.push_back(word.data());
        }
        // No --quiet is given, because the line that says where the picture went is what this test
        // reads.
        EXPECT_EQ(grf_tool_main(3, argv.data()), 0);
        const std::string said = testing::internal::GetCapturedStdout();
        // It says where the picture went, and the picture passes under that name.
        EXPECT_NE(said.find(folder + "/" + expected), std::string::npos) << said;
        EXPECT_EQ(run({"check", folder + "/" + expected}), 0);
    }
    // Made by the tool, the folder also got the bundled pictures, as the game gives them.
    for (const auto& bundled : std::filesystem::directory_iterator(VORLAN_SOURCE_DIR "/pictures")) {
        // Only the .GRF files in the source pictures folder are expected to be copied.
        if (bundled.path().extension() == ".GRF") {
            EXPECT_TRUE(std::filesystem::exists(folder + "/" + bundled.path().filename().string()))
                << bundled.path().filename();
        }
    }
}

TEST(GrfTool, TilesThatLookAlikeAreReportedAndDetailMarksThem) {
    TemporaryDirectory scratch;
    // An even sky with one small cloud: most tiles of every grid are the same blue.
    host::RgbImage sky;
    sky.width = 400;
    sky.height = 300;
    for (int y = 0; y < sky.height; ++y) {
        for (int x = 0; x < sky.width; ++x) {
            // A pixel is cloud when its squared distance from (200, 150) is under 30 * 30 = 900,
            // which makes a disc of radius 30 on the blue sky.
            const bool cloud = (x - 200) * (x - 200) + (y - 150) * (y - 150) < 30 * 30;
            sky.rgb.insert(sky.rgb.end(), {static_cast<uint8_t>(cloud ? 250 : 90),
                                           static_cast<uint8_t>(cloud ? 250 : 160),
                                           static_cast<uint8_t>(cloud ? 250 : 230)});
        }
    }
    std::string error, said;
    ASSERT_TRUE(host::save_png("sky.png", sky, error)) << error;
    EXPECT_EQ(run({"make", "sky.png", "SKY.GRF"}, nullptr, &said), 0);
    // Each grid's report names its letter and size. The V grid's report also lists a tile by its
    // coordinates.
    for (const char* grid : {"V 3x3: (0,0)=", "E 7x7: ", "C 4x4: "}) {
        EXPECT_NE(said.find(grid), std::string::npos) << said;
    }
    // With --detail the same sky reports that no two tiles look alike, and the file it writes
    // still passes the check.
    EXPECT_EQ(run({"make", "sky.png", "SKY.GRF", "--detail"}, nullptr, &said), 0);
    EXPECT_NE(said.find("no two tiles look alike"), std::string::npos) << said;
    EXPECT_EQ(run({"check", "SKY.GRF"}), 0);
}

TEST(GrfTool, AnyCaseOfTheGrfExtensionIsAccepted) {
    TemporaryDirectory scratch;
    std::string error;
    ASSERT_TRUE(host::save_png("photo.png", synthetic_photograph(), error)) << error;
    // North and contain are accepted values of the options whose values up and stretch are refused
    // above.
    EXPECT_EQ(run({"make", "photo.png", "lower.grf", "--gravity", "north", "--fit", "contain"}), 0);
    EXPECT_EQ(run({"check", "lower.grf"}), 0);
}

}  // namespace
