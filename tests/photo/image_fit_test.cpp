// Fitting photos to the picture area: which part is kept, and how pixels are averaged.
#include "photo/image_fit.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

// An RGBA photo of one colour, to be drawn on.
struct TestPhoto {
    int width, height;
    std::vector<uint8_t> rgba;

    TestPhoto(int w, int h, uint8_t r, uint8_t g, uint8_t b)
        : width(w), height(h), rgba(static_cast<size_t>(w) * h * 4) {
        for (size_t p = 0; p < rgba.size(); p += 4) {
            rgba[p] = r, rgba[p + 1] = g, rgba[p + 2] = b, rgba[p + 3] = 255;
        }
    }
    void set(int x, int y, uint8_t v) {
        uint8_t* pixel = &rgba[(static_cast<size_t>(y) * width + x) * 4];
        pixel[0] = pixel[1] = pixel[2] = v;
    }
    PhotoPixels pixels() const { return {width, height, 4, rgba.data(), 0}; }
};

// How far the brightest and darkest pixels of the fitted rows [top, bottom) are apart.
int contrast(const RgbPicture& picture, int top, int bottom) {
    int low = 255, high = 0;
    for (int y = top; y < bottom; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            int v = picture.rgb[(static_cast<size_t>(y) * picture.width + x) * 3 + 1];
            low = std::min(low, v);
            high = std::max(high, v);
        }
    }
    return high - low;
}

TEST(ImageFit, APortraitKeepsItsBusyTopThirdUnlessToldOtherwise) {
    // A plain 300 x 900 portrait with a busy face-sized patch high up.
    TestPhoto photo(300, 900, 120, 120, 120);
    for (int y = 80; y < 230; ++y) {
        for (int x = 80; x < 220; ++x) {
            photo.set(x, y, ((x / 6 + y / 6) % 2) ? 250 : 10);
        }
    }
    const struct {
        Gravity gravity;
        bool patch_kept;
    } cases[] = {{Gravity::detail, true},
                 {Gravity::north, true},
                 {Gravity::centre, false},
                 {Gravity::south, false},
                 {Gravity::east, false}};
    for (const auto& c : cases) {
        FitSettings settings;
        settings.gravity = c.gravity;
        RgbPicture fitted = fit_to_area(photo.pixels(), 640, 338, settings);
        EXPECT_EQ(contrast(fitted, 0, 338) > 100, c.patch_kept) << static_cast<int>(c.gravity);
    }
    // The whole patch, not a slice of it: its top and bottom rows are inside the window.
    CropWindow crop = choose_crop(photo.pixels(), 640, 338, {});
    EXPECT_LE(crop.top, 80);
    EXPECT_GE(crop.top + crop.height, 230);
}

TEST(ImageFit, ShrinkingAveragesEveryPixelCovered) {
    // Stripes one pixel wide shrink to an even grey, not to a pattern of samples.
    TestPhoto photo(6400, 3380, 0, 0, 0);
    for (int y = 0; y < photo.height; ++y) {
        for (int x = 0; x < photo.width; x += 2) {
            photo.set(x, y, 254);
        }
    }
    FitSettings settings;
    settings.gravity = Gravity::centre;
    RgbPicture fitted = fit_to_area(photo.pixels(), 640, 338, settings);
    // Each fitted pixel covers about 7.3 stripes, so part of a stripe more or less at most.
    for (uint8_t v : fitted.rgb) {
        ASSERT_NEAR(v, 127, 18);
    }
}

TEST(ImageFit, RgbAndRgbaPhotosFitAlike) {
    TestPhoto rgba(97, 61, 30, 60, 90);
    for (int y = 0; y < 61; ++y) {
        for (int x = 0; x < 97; ++x) {
            rgba.set(x, y, static_cast<uint8_t>((x * 7 + y * 13) % 256));
        }
    }
    std::vector<uint8_t> rgb;
    for (size_t p = 0; p < rgba.rgba.size(); p += 4) {
        rgb.insert(rgb.end(), &rgba.rgba[p], &rgba.rgba[p + 3]);
    }
    RgbPicture from_rgba = fit_to_area(rgba.pixels(), 640, 338);
    RgbPicture from_rgb = fit_to_area(PhotoPixels{97, 61, 3, rgb.data(), 0}, 640, 338);
    EXPECT_EQ(from_rgba.rgb, from_rgb.rgb);
}

TEST(ImageFit, ContainShowsTheWholePhotoBetweenBlackBands) {
    TestPhoto photo(2000, 500, 200, 30, 30);
    FitSettings settings;
    settings.fit = FitMode::contain;
    RgbPicture fitted = fit_to_area(photo.pixels(), 640, 338, settings);
    auto red_at = [&](int y) { return fitted.rgb[(static_cast<size_t>(y) * 640 + 320) * 3]; };
    // 4:1 on an area of about 1.38:1 leaves about a third of the height for the photo.
    int first = 0, last = 337;
    while (first < 338 && red_at(first) == 0) {
        ++first;
    }
    while (last >= 0 && red_at(last) == 0) {
        --last;
    }
    EXPECT_NEAR(last - first + 1, 338 * 1.38 / 4, 2);
    EXPECT_NEAR(first, 337 - last, 1);
    EXPECT_EQ(red_at((first + last) / 2), 200);
}

}  // namespace
