// Photos read for conversion: large ones reduced while they are read to what the conversion
// needs, their colours and layout kept; broken ones refused in one line.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>
// clang-format off
#include <jpeglib.h>
// clang-format on
#include <png.h>

#include "host/image_file.h"
#include "support/temporary_directory.h"

namespace {

// Left half red, right half blue, with a white band across the top tenth.
host::RgbImage halves(int width, int height) {
    host::RgbImage image;
    image.width = width;
    image.height = height;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool top = y < height / 10, left = x < width / 2;
            image.rgb.push_back(top ? 255 : left ? 200 : 0);
            image.rgb.push_back(top ? 255 : 0);
            image.rgb.push_back(top ? 255 : left ? 0 : 200);
        }
    }
    return image;
}

void save_jpeg(const char* path, const host::RgbImage& image) {
    std::FILE* file = std::fopen(path, "wb");
    ASSERT_NE(file, nullptr);
    jpeg_compress_struct info;
    jpeg_error_mgr error;
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);
    info.image_width = static_cast<JDIMENSION>(image.width);
    info.image_height = static_cast<JDIMENSION>(image.height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 95, TRUE);
    jpeg_start_compress(&info, TRUE);
    for (int y = 0; y < image.height; ++y) {
        JSAMPROW row = const_cast<uint8_t*>(&image.rgb[static_cast<size_t>(y) * image.width * 3]);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::fclose(file);
}

// Written in seven passes, as a browser shows a PNG coming in.
void save_interlaced_png(const char* path, const host::RgbImage& image) {
    std::FILE* file = std::fopen(path, "wb");
    ASSERT_NE(file, nullptr);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width),
                 static_cast<png_uint_32>(image.height), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_ADAM7,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    std::vector<png_bytep> rows;
    for (int y = 0; y < image.height; ++y) {
        rows.push_back(const_cast<uint8_t*>(&image.rgb[static_cast<size_t>(y) * image.width * 3]));
    }
    png_set_rows(png, info, rows.data());
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
}

const uint8_t* pixel(const host::RgbImage& image, int x, int y) {
    return &image.rgb[(static_cast<size_t>(y) * image.width + x) * 3];
}

TEST(PhotoDecoding, LargePhotosAreReducedWithTheirLayoutKept) {
    TemporaryDirectory scratch;
    std::string error;
    ASSERT_TRUE(host::save_png("big.png", halves(2403, 1600), error)) << error;
    save_jpeg("big.jpg", halves(2400, 1600));
    const struct {
        const char* path;
        int width, height;
        int tolerance;  // JPEG is lossy
    } cases[] = {{"big.png", 601, 400, 0}, {"big.jpg", 600, 400, 12}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        host::RgbImage photo;
        ASSERT_TRUE(host::load_photo(c.path, 400, photo, error)) << error;
        EXPECT_EQ(photo.width, c.width);
        EXPECT_EQ(photo.height, c.height);
        ASSERT_EQ(photo.rgb.size(), static_cast<size_t>(photo.width) * photo.height * 3);
        const struct {
            int x, y;
            uint8_t r, g, b;
        } samples[] = {{5, 2, 255, 255, 255},
                       {c.width / 4, c.height / 2, 200, 0, 0},
                       {c.width * 3 / 4, c.height / 2, 0, 0, 200},
                       {c.width - 1, c.height - 1, 0, 0, 200}};
        for (const auto& s : samples) {
            const uint8_t* got = pixel(photo, s.x, s.y);
            EXPECT_NEAR(got[0], s.r, c.tolerance) << s.x << "," << s.y;
            EXPECT_NEAR(got[1], s.g, c.tolerance) << s.x << "," << s.y;
            EXPECT_NEAR(got[2], s.b, c.tolerance) << s.x << "," << s.y;
        }
    }
}

TEST(PhotoDecoding, SmallPhotosAreReadAsTheyAre) {
    TemporaryDirectory scratch;
    std::string error;
    const host::RgbImage original = halves(90, 70);
    ASSERT_TRUE(host::save_png("small.png", original, error)) << error;
    save_interlaced_png("interlaced.png", original);
    for (const char* path : {"small.png", "interlaced.png"}) {
        SCOPED_TRACE(path);
        host::RgbImage photo;
        ASSERT_TRUE(host::load_photo(path, 1280, photo, error)) << error;
        EXPECT_EQ(photo.width, 90);
        EXPECT_EQ(photo.height, 70);
        EXPECT_EQ(photo.rgb, original.rgb);
    }
}

TEST(PhotoDecoding, APngLongerThanItsLimitIsRefusedBeforeItsRowsAreRead) {
    TemporaryDirectory scratch;
    std::string error;
    ASSERT_TRUE(host::save_png("long.png", halves(65'536, 1), error)) << error;
    host::RgbImage photo;
    EXPECT_FALSE(host::load_photo("long.png", 100, photo, error));
    EXPECT_NE(error.find("65535"), std::string::npos) << error;
}

TEST(PhotoDecoding, BrokenPhotosAreRefusedInOneLine) {
    TemporaryDirectory scratch;
    std::string error;
    ASSERT_TRUE(host::save_png("whole.png", halves(300, 200), error)) << error;
    save_jpeg("whole.jpg", halves(300, 200));
    for (const char* name : {"whole.png", "whole.jpg"}) {
        std::ifstream in(name, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::ofstream(std::string("cut-") + name, std::ios::binary) << bytes.substr(0, 40);
    }
    std::ofstream("header-only.jpg", std::ios::binary) << "\xFF\xD8\xFF\xE0 nothing else";
    for (const char* path : {"cut-whole.png", "cut-whole.jpg", "header-only.jpg", "none.png"}) {
        SCOPED_TRACE(path);
        host::RgbImage photo;
        error.clear();
        EXPECT_FALSE(host::load_photo(path, 100, photo, error));
        EXPECT_NE(error.find(path), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos);
    }
}

}  // namespace
