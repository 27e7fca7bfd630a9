// Picture names: which names the game can list, and the name a photo's picture gets.
#include "photo/picture_name.h"

#include <gtest/gtest.h>

namespace {

// By these cases the extension's case does not matter, underscore and hyphen may appear in the
// base, and a space, a second dot, an empty base, a nine-character base or anything after GRF
// makes a name unlisted.
TEST(PictureName, OnlyEightThreeNamesEndingInGrfAreListed) {
    const struct {
        const char* name;
        bool listed;
    } cases[] = {
        {"PIC.GRF", true},  {"pic.grf", true},        {"A_B-C123.Grf", true},
        {"PIC", false},     {"PIC.G", false},         {"PIC.PNG", false},
        {".GRF", false},    {"NINECHARS.GRF", false}, {"PIC.GRF.GRF", false},
        {"P C.GRF", false}, {"PIC.GRFX", false},      {"", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(is_picture_file_name(c.name), c.listed) << c.name;
    }
}

// By these cases only the last extension is dropped, the base keeps ASCII letters and digits only,
// upper-cased and cut to eight, and PHOTO stands in when nothing is left; a taken name, in any
// case, gets a number from 2 upwards, the base shortened so the whole stays eight characters, as
// LONGER10 shows.
TEST(PictureName, APhotoGetsAnUpperCaseNameFreeInItsFolder) {
    const struct {
        const char* photo;
        std::vector<std::string> taken;
        const char* name;
    } cases[] = {
        {"holiday.jpg", {}, "HOLIDAY.GRF"},
        {"/home/ann/Pictures/my holiday 2024.jpeg", {}, "MYHOLIDA.GRF"},
        {"archive.tar.png", {}, "ARCHIVET.GRF"},
        {"../été.png", {}, "T.GRF"},
        {"???.png", {}, "PHOTO.GRF"},
        {".png", {}, "PNG.GRF"},
        {"cat.png", {"cat.grf", "CAT2.GRF"}, "CAT3.GRF"},
        {"longername.png", {"LONGERNA.GRF"}, "LONGERN2.GRF"},
        {"longername.png",
         {"LONGERNA.GRF", "LONGERN2.GRF", "LONGERN3.GRF", "LONGERN4.GRF", "LONGERN5.GRF",
          "LONGERN6.GRF", "LONGERN7.GRF", "LONGERN8.GRF", "LONGERN9.GRF"},
         "LONGER10.GRF"},
    };
    for (const auto& c : cases) {
        const std::string name = picture_name_for(c.photo, c.taken);
        EXPECT_EQ(name, c.name) << c.photo;
        // Every produced name must also pass the listing check, so the two functions cannot drift
        // apart.
        EXPECT_TRUE(is_picture_file_name(name)) << name;
    }
}

}  // namespace
