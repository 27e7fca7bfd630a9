// Photos made by the tests themselves, well formed and hostile: every kind a player may bring
// and every trick a file may play on a decoder, small enough to write in a moment.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/image_file.h"

namespace crafted {

using Bytes = std::vector<uint8_t>;

// Left half red, right half blue (200 at most in each channel), so that a side turned or a
// colour inverted shows.
host::RgbImage halves(int width, int height);

Bytes png(const host::RgbImage& image, bool interlaced = false);

enum class Ink { rgb, cmyk_adobe_inverted, cmyk_plain };

struct JpegOptions {
    bool progressive = false;
    bool multi_scan = false;  // sequential, one scan a component
    Ink ink = Ink::rgb;
    int orientation = 0;  // an EXIF block with this orientation when not 0
    int quality = 90;
};
Bytes jpeg(const host::RgbImage& image, const JpegOptions& options = {});
// A progressive JPEG of one scan for each coefficient of each component: hundreds of scans.
Bytes jpeg_of_many_scans(const host::RgbImage& image);

Bytes webp(const host::RgbImage& image, bool lossless = false);
// A drawing that claims `width` x `height` pixels: red on its left half, blue on its right.
std::string svg(int width, int height);

// Headers that claim far more than the file holds.
Bytes gif_claiming(int width, int height);
Bytes bmp_claiming(int width, int height);
Bytes pnm_claiming(int width, int height);
Bytes png_claiming(int width, int height, bool interlaced);
Bytes jpeg_claiming(int width, int height, bool progressive);
// A PNG of `width` x `height` RGB pixels, every one zero: a small file of a great deal of work.
Bytes png_of_zeros(int width, int height, int bit_depth = 8);
// A good small PNG with a zTXt chunk that inflates to `inflated` bytes, or one whose length
// field claims 2 GiB when `inflated` is 0.
Bytes png_with_text_bomb(size_t inflated);
Bytes xpm();

// The first `kept` bytes.
Bytes cut(const Bytes& bytes, size_t kept);
void write(const std::string& path, const Bytes& bytes);
void write(const std::string& path, const std::string& text);

}  // namespace crafted

namespace crafted {

// A photo-like picture: the halves under grain, so that it compresses as photos do.
host::RgbImage grainy(int width, int height);

// Every crafted photo by a file name that says what it is: the well-formed ones first.
struct NamedPhoto {
    std::string name;
    Bytes bytes;
    bool good;  // a photo that is read; the others are refused
};
std::vector<NamedPhoto> every_kind();

}  // namespace crafted
