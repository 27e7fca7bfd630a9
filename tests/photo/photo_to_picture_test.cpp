// A photo's pixels become a picture file bound to its name, or a one-line reason.
#include "photo/photo_to_picture.h"

#include <gtest/gtest.h>

#include "picture/grf_reader.h"
#include "support/synthetic_photograph.h"

namespace {

TEST(PhotoToPicture, RgbaPixelsMakeTheSameFileAsRgb) {
    host::RgbImage scene = synthetic_photograph();
    std::vector<uint8_t> rgba;
    for (size_t p = 0; p < scene.rgb.size(); p += 3) {
        rgba.insert(rgba.end(), &scene.rgb[p], &scene.rgb[p + 3]);
        // Each alpha byte is the low byte of the pixel's offset in the RGB data, so alpha varies
        // across the photo; identical files from both calls then show that alpha has no effect.
        rgba.push_back(static_cast<uint8_t>(p));  // alpha plays no part
    }
    MadePicture from_rgb, from_rgba;
    std::string error;
    ASSERT_TRUE(photo_to_picture({scene.width, scene.height, 3, scene.rgb.data(), 0}, "SCENE.GRF",
                                 {}, from_rgb, error))
        << error;
    ASSERT_TRUE(photo_to_picture({scene.width, scene.height, 4, rgba.data(), 0}, "SCENE.GRF", {},
                                 from_rgba, error))
        << error;
    // Both calls get the same name and default settings, so any difference in the made file could
    // only come from how the pixels are laid out.
    EXPECT_EQ(from_rgb.bytes, from_rgba.bytes);
    // The synthetic photograph has to become a real puzzle of at least five colours and five
    // regions, not one flat fill.
    EXPECT_GE(from_rgb.colours, 5);
    EXPECT_GE(from_rgb.regions, 5);
}

// Each case breaks one thing: a name without an extension, a one-letter extension, a base longer
// than eight characters, zero width, null pixels, or two channels a pixel.
TEST(PhotoToPicture, BadNamesAndEmptyPhotosAreRefused) {
    const uint8_t pixel[4] = {10, 20, 30, 255};
    const struct {
        PhotoPixels photo;
        const char* name;
    } cases[] = {
        {{1, 1, 4, pixel, 0}, "PIC"},
        {{1, 1, 4, pixel, 0}, "PIC.G"},
        {{1, 1, 4, pixel, 0}, "TOOLONGNAME.GRF"},
        {{0, 1, 4, pixel, 0}, "PIC.GRF"},
        {{1, 1, 4, nullptr, 0}, "PIC.GRF"},
        {{1, 1, 2, pixel, 0}, "PIC.GRF"},
    };
    // Whatever the cause, a refusal must give a non-empty reason on a single line and leave the
    // made picture's bytes empty.
    for (const auto& c : cases) {
        MadePicture made;
        std::string error;
        EXPECT_FALSE(photo_to_picture(c.photo, c.name, {}, made, error)) << c.name;
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(error.find('\n'), std::string::npos);
        EXPECT_TRUE(made.bytes.empty());
    }
}

}  // namespace
