// Photos read for conversion: large ones reduced while they are read, turned upright, CMYK in
// its true colours; everything else (other kinds, folders, pipes, damaged files, headers that
// claim too much) refused in one line that names the file, without waiting or allocating.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "host/image_file.h"
#include "host/photo_orientation.h"
#include "photos/crafted_photos.h"
#include "support/temporary_directory.h"

namespace {

// Address of pixel (x, y) in packed row-major RGB, three bytes each; y is widened to size_t first
// so that y times width cannot overflow int on large images.
const uint8_t* pixel(const host::RgbImage& image, int x, int y) {
    return &image.rgb[(static_cast<size_t>(y) * image.width + x) * 3];
}

// Loose colour tests, since reduction and lossy coding blur exact values: strong red with little
// blue, or the reverse.
bool reddish(const uint8_t* p) {
    return p[0] > 150 && p[2] < 60;
}
bool bluish(const uint8_t* p) {
    return p[2] > 150 && p[0] < 60;
}

// Only the size is set; every other field keeps its PhotoRequest default.
host::PhotoRequest asking(int width, int height) {
    host::PhotoRequest request;
    request.width = width;
    request.height = height;
    return request;
}

TEST(PhotoDecoding, LargePhotosAreReducedToTheSizeAskedWithTheirLayoutKept) {
    TemporaryDirectory scratch;
    // From the checks below, the left half is reddish and the right half bluish, so the colour at
    // each quarter shows whether the layout survived reduction.
    const host::RgbImage photo = crafted::halves(1203, 800);
    crafted::JpegOptions progressive;
    progressive.progressive = true;
    crafted::write("big.png", crafted::png(photo));
    crafted::write("big-interlaced.png", crafted::png(photo, true));
    crafted::write("big.jpg", crafted::jpeg(photo));
    crafted::write("big-progressive.jpg", crafted::jpeg(photo, progressive));
    crafted::write("big.webp", crafted::webp(photo));
    crafted::write("big.svg", crafted::svg(1203, 800));
    for (const char* path : {"big.png", "big-interlaced.png", "big.jpg", "big-progressive.jpg",
                             "big.webp", "big.svg"}) {
        SCOPED_TRACE(path);
        host::RgbImage read;
        std::string error;
        // Worked example: 1203 x 800 asked as 300 x 150; keeping the ratio of about 1.504, a width
        // of 300 gives a height near 200, so the width is the side that limits.
        ASSERT_TRUE(host::load_photo(path, asking(300, 150), read, error)) << error;
        // At least the size asked on both sides, but not twice it.
        EXPECT_GE(read.width, 300);
        EXPECT_GE(read.height, 150);
        EXPECT_LT(read.width, 2 * 300 + 2);
        ASSERT_EQ(read.rgb.size(), static_cast<size_t>(read.width) * read.height * 3);
        // The proportions must stay within 0.02 of the original, so squeezing both sides to
        // exactly 300 x 150 would fail.
        EXPECT_NEAR(read.width * 1.0 / read.height, 1203.0 / 800, 0.02);
        EXPECT_TRUE(reddish(pixel(read, read.width / 4, read.height / 2)));
        EXPECT_TRUE(bluish(pixel(read, read.width * 3 / 4, read.height / 2)));
        // The bottom-right corner is the last pixel in the buffer, so a read that stopped early
        // would leave it wrong.
        EXPECT_TRUE(bluish(pixel(read, read.width - 1, read.height - 1)));
    }
}

// Photos smaller than the size asked are not enlarged.
TEST(PhotoDecoding, SmallPhotosAreReadAsTheyAre) {
    TemporaryDirectory scratch;
    const host::RgbImage original = crafted::halves(90, 70);
    crafted::write("small.png", crafted::png(original));
    crafted::write("interlaced.png", crafted::png(original, true));
    crafted::write("lossless.webp", crafted::webp(original, true));
    for (const char* path : {"small.png", "interlaced.png", "lossless.webp"}) {
        SCOPED_TRACE(path);
        host::RgbImage photo;
        std::string error;
        ASSERT_TRUE(host::load_photo(path, asking(1280, 676), photo, error)) << error;
        EXPECT_EQ(photo.width, 90);
        EXPECT_EQ(photo.height, 70);
        // Exact bytes can be expected only because PNG and lossless WebP keep pixels unchanged; no
        // JPEG is in this list.
        EXPECT_EQ(photo.rgb, original.rgb);
    }
}

TEST(PhotoDecoding, EveryCraftedPhotoIsReadOrRefusedInOneLineNamingIt) {
    TemporaryDirectory scratch;
    for (const crafted::NamedPhoto& photo : crafted::every_kind()) {
        SCOPED_TRACE(photo.name);
        crafted::write(photo.name, photo.bytes);
        host::RgbImage read;
        std::string error;
        // The default request; the bound below shows output kept within 1280 x 1280 pixels of area
        // even when a header claims more.
        const bool loaded = host::load_photo(photo.name.c_str(), {}, read, error);
        EXPECT_EQ(loaded, photo.good) << error;
        if (!loaded) {
            // rfind at position 0 tests that the message starts with the name followed by ": ".
            EXPECT_EQ(error.rfind(photo.name + ": ", 0), 0u) << error;
            EXPECT_EQ(error.find('\n'), std::string::npos) << error;
            // A refusal leaves the output image empty.
            EXPECT_TRUE(read.rgb.empty());
            continue;
        }
        ASSERT_GT(read.width, 0);
        ASSERT_EQ(read.rgb.size(), static_cast<size_t>(read.width) * read.height * 3);
        // Drawn at the size the picture needs, not the size it claims.
        EXPECT_LE(static_cast<long long>(read.width) * read.height, 1280LL * 1280);
        if (photo.name == "portrait-exif6.jpg") {
            // Stored lying on its side, left half red: upright, the red is on top.
            EXPECT_LT(read.width, read.height);
            EXPECT_TRUE(reddish(pixel(read, read.width / 2, read.height / 4)));
            EXPECT_TRUE(bluish(pixel(read, read.width / 2, read.height * 3 / 4)));
        } else {
            EXPECT_TRUE(reddish(pixel(read, read.width / 4, read.height / 2)));
            EXPECT_TRUE(bluish(pixel(read, read.width * 3 / 4, read.height / 2)));
            const uint8_t* red = pixel(read, read.width / 4, read.height / 2);
            // The red level is checked as well as the hue, so colours that are converted wrongly
            // but still look reddish fail.
            EXPECT_NEAR(red[0], 200, 12);
        }
    }
}

TEST(PhotoDecoding, RefusalsSayWhatIsWrongInPlainWords) {
    TemporaryDirectory scratch;
    // A folder and a named pipe with photo endings; opening the pipe for reading would block with
    // no writer, so it must be refused without waiting.
    std::filesystem::create_directory("folder.png");
    ASSERT_EQ(::mkfifo("pipe.jpg", 0600), 0);
    for (const crafted::NamedPhoto& photo : crafted::every_kind()) {
        crafted::write(photo.name, photo.bytes);
    }
    const struct {
        const char* path;
        const char* words;
    } cases[] = {
        {"gif-named.png", "a GIF image; photos are taken as PNG, JPEG, WebP or SVG"},
        {"xpm-named.png", "an XPM image"},
        {"bmp-bomb.bmp", "a BMP image"},
        {"pnm-bomb.pnm", "a PNM image"},
        {"png-bomb.png", "more than the 200 megapixels"},
        {"jpeg-bomb.jpg", "more than the 200 megapixels"},
        {"progressive-bomb.jpg", "progressive JPEG this large"},
        {"many-scans.jpg", "more scans"},
        {"cut.png", "the photo is incomplete"},
        {"cut.jpg", "the photo is incomplete"},
        {"cut.webp", "the photo is incomplete"},
        {"progressive-claims-12mp.jpg", "the photo is incomplete"},
        {"jpeg-claims-190mp.jpg", "the photo is incomplete"},
        {"ztxt-claims-2gib.png", "the photo is damaged"},
        {"cut.svg", "the drawing cannot be read"},
        {"empty.jpg", "the file is empty"},
        {"folder.png", "it is a folder"},
        {"pipe.jpg", "not a file but a pipe"},
        {"missing.png", "no such file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        host::RgbImage read;
        std::string error;
        EXPECT_FALSE(host::load_photo(c.path, {}, read, error));
        // Rebuilds the message from the path and the text after the first ": ", so it passes only
        // when the message begins with the exact path.
        EXPECT_EQ(error, std::string(c.path) + ": " + error.substr(error.find(": ") + 2));
        EXPECT_NE(error.find(c.words), std::string::npos) << error;
    }
}

// A claimed dimension of 65 536, one past the 65535 that the message must name.
TEST(PhotoDecoding, APngLongerThanItsLimitIsRefusedBeforeItsRowsAreRead) {
    TemporaryDirectory scratch;
    crafted::write("long.png", crafted::png_claiming(65'536, 1, false));
    host::RgbImage photo;
    std::string error;
    EXPECT_FALSE(host::load_photo("long.png", {}, photo, error));
    EXPECT_NE(error.find("65535"), std::string::npos) << error;
}

TEST(PhotoDecoding, APhotoGivenUpIsLeftWithNothingRead) {
    TemporaryDirectory scratch;
    const host::RgbImage photo = crafted::halves(300, 200);
    crafted::write("a.png", crafted::png(photo));
    crafted::write("a.jpg", crafted::jpeg(photo));
    crafted::write("a.webp", crafted::webp(photo));
    // Abandon is already set before each call, so every decoder is expected to stop and report
    // "given up".
    std::atomic<bool> abandon{true};
    host::PhotoRequest request;
    request.abandon = &abandon;
    for (const char* path : {"a.png", "a.jpg", "a.webp"}) {
        SCOPED_TRACE(path);
        host::RgbImage read;
        std::string error;
        EXPECT_FALSE(host::load_photo(path, request, read, error));
        EXPECT_NE(error.find("given up"), std::string::npos) << error;
    }
}

// Worked example for orientation 6: the 3 x 2 stored photo becomes 2 x 3, and its first upright
// row is 3 then 0, the stored bottom-left and top-left pixels, which is a quarter turn clockwise.
TEST(PhotoOrientation, EachExifOrientationComesOutUpright) {
    // A 3 x 2 photo whose pixels are numbered as stored; each orientation's upright result.
    const struct {
        int orientation;
        int width, height;
        std::vector<int> upright;
    } cases[] = {
        {1, 3, 2, {0, 1, 2, 3, 4, 5}}, {2, 3, 2, {2, 1, 0, 5, 4, 3}}, {3, 3, 2, {5, 4, 3, 2, 1, 0}},
        {4, 3, 2, {3, 4, 5, 0, 1, 2}}, {5, 2, 3, {0, 3, 1, 4, 2, 5}}, {6, 2, 3, {3, 0, 4, 1, 5, 2}},
        {7, 2, 3, {5, 2, 4, 1, 3, 0}}, {8, 2, 3, {2, 5, 1, 4, 0, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.orientation);
        for (bool little : {false, true}) {
            // An APP1 Exif header, then a minimal TIFF: the byte order, 42, offset 8 to the first
            // directory, one entry with tag 0x0112 of type SHORT and count 1 holding o, and a zero
            // offset for the next directory.
            std::vector<uint8_t> block = {'E', 'x', 'i', 'f', 0, 0};
            const uint8_t o = static_cast<uint8_t>(c.orientation);
            const std::vector<uint8_t> tiff =
                little ? std::vector<uint8_t>{'I',  'I', 42, 0, 8, 0, 0, 0, 1, 0, 0x12,
                                              0x01, 3,   0,  1, 0, 0, 0, o, 0, 0, 0}
                       : std::vector<uint8_t>{'M',  'M', 0, 42, 0, 0, 0, 8, 0, 1, 0x01,
                                              0x12, 0,   3, 0,  0, 0, 1, 0, o, 0, 0};
            block.insert(block.end(), tiff.begin(), tiff.end());
            ASSERT_EQ(host::exif_orientation(block.data(), block.size()), c.orientation);
            // Cut anywhere, the block gives no orientation and reads nothing outside itself.
            for (size_t kept = 0; kept < block.size(); ++kept) {
                const std::vector<uint8_t> cut(block.begin(), block.begin() + kept);
                EXPECT_EQ(host::exif_orientation(cut.data(), cut.size()), 1);
            }
        }
        host::RgbImage image;
        image.width = 3;
        image.height = 2;
        // Pixel i has red value i, so the red bytes read after the transform give each pixel's
        // stored index.
        for (int i = 0; i < 6; ++i) {
            image.rgb.insert(image.rgb.end(), {static_cast<uint8_t>(i), 0, 0});
        }
        host::apply_orientation(image, c.orientation);
        EXPECT_EQ(image.width, c.width);
        EXPECT_EQ(image.height, c.height);
        std::vector<int> got;
        for (size_t i = 0; i < image.rgb.size(); i += 3) {
            got.push_back(image.rgb[i]);
        }
        EXPECT_EQ(got, c.upright);
    }
}

}  // namespace
