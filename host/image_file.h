// Reading pictures (PNG, JPEG) and writing PNG files, for the picture tool, screenshots and
// test frames, and reading photos of any kind a player brings, safely. Served by the SDL
// backend's image libraries.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace host {

struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;  // 3 bytes a pixel, row by row
};

// False with a one-line reason in `error` when the file cannot be read.
bool load_image(const char* path, RgbImage& image, std::string& error);
bool save_png(const char* path, const RgbImage& image, std::string& error);

// How much a photo may ask of this machine. Photos come from anywhere, so every limit is
// checked against what the file's header claims before the pixels are decoded.
struct PhotoLimits {
    // No phone or camera of today makes a photo of more pixels than this.
    long long largest_pixels = 200'000'000;
    // What a decoder may hold besides its rows: a progressive JPEG's coefficients, a lossless
    // WebP's pixels, the interlaced passes of a PNG, the file of a WebP or SVG.
    size_t working_memory = 36u << 20;
    // The photo handed on after reduction is never larger than this.
    long long largest_result_pixels = 3'000'000;
    // An SVG's text; its drawing takes time and memory in proportion.
    size_t largest_svg_bytes = 256u << 10;
    // The CPU time an SVG may take to draw (in a process of its own, held to working_memory).
    int svg_cpu_seconds = 4;
    // Progressive JPEGs of more scans than this are refused: each scan is a pass over all.
    int most_jpeg_scans = 100;
};

// What a photo is read for: reduced while it is read, but kept at least `width` x `height`
// pixels where it is that large (an SVG is drawn to fit a box of `width` x `width`).
struct PhotoRequest {
    int width = 1280;
    int height = 676;
    PhotoLimits limits;
    // Set from another thread to give up a photo being read; load_photo then returns false.
    const std::atomic<bool>* abandon = nullptr;
};

// A photo for conversion: PNG, JPEG (also CMYK; EXIF orientation applied), WebP or SVG, told
// apart by their content. Anything else, a folder, a pipe, a damaged or too large photo is
// refused with a one-line reason in `error` that names `path`.
bool load_photo(const char* path, const PhotoRequest& request, RgbImage& image, std::string& error);

}  // namespace host
