// The program's own options and the errors for bad ones.
#include "game/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Puts the program name in argv[0] as a real command line would; the strings live in `words`,
// taken by value, so the pointers stay valid for the whole call, and no trailing null is passed
// because the count is.
CommandLine parse(std::vector<std::string> words) {
    words.insert(words.begin(), "vorlan");
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    return parse_command_line(static_cast<int>(argv.size()), argv.data());
}

// Options may stand before or after the display letter, and the letter itself is not treated as an
// error.
TEST(CommandLine, OptionsAreReadWhereverTheyStandAndTheLetterIsLeftAlone) {
    CommandLine line =
        parse({"C", "--pictures", "my pics", "--fullscreen", "--scale", "3", "--speed", "2.5"});
    EXPECT_TRUE(line.error.empty());
    EXPECT_EQ(line.pictures, "my pics");
    EXPECT_TRUE(line.fullscreen);
    EXPECT_EQ(line.scale, 3);
    EXPECT_DOUBLE_EQ(line.speed, 2.5);
    EXPECT_FALSE(line.help);
    EXPECT_TRUE(parse({"--help"}).help);
    EXPECT_TRUE(parse({"V", "--version"}).version);
    EXPECT_FALSE(line.my_pictures);
}

// --my-pictures works in any position, but either order of it together with --pictures is an
// error.
TEST(CommandLine, MyPicturesStandsAloneAndNotWithAnotherFolder) {
    CommandLine line = parse({"--my-pictures", "E", "--fullscreen"});
    EXPECT_TRUE(line.error.empty());
    EXPECT_TRUE(line.my_pictures);
    EXPECT_TRUE(line.pictures.empty());
    EXPECT_TRUE(parse({"C", "--my-pictures"}).my_pictures);
    for (const auto& words : std::vector<std::vector<std::string>>{
             {"--my-pictures", "--pictures", "here"}, {"--pictures", "here", "--my-pictures"}}) {
        EXPECT_NE(parse(words).error, "") << words[0];
    }
}

// Covers an unknown option, options with no value, a scale that is zero or not a whole number, a
// speed that is zero, negative or not a number, and an empty folder; each gives an error without a
// line break.
TEST(CommandLine, BadOptionsGiveAOneLineError) {
    const std::vector<std::vector<std::string>> cases = {
        {"--colour"},        {"--pictures"},     {"--scale"},      {"--scale", "0"},
        {"--scale", "2.5"},  {"--scale", "x"},   {"--speed", "0"}, {"--speed", "-1"},
        {"--speed", "fast"}, {"--pictures", ""},
    };
    for (const auto& words : cases) {
        CommandLine line = parse(words);
        EXPECT_FALSE(line.error.empty()) << words[0];
        EXPECT_EQ(line.error.find('\n'), std::string::npos);
    }
}

}  // namespace
