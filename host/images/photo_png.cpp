// PNG photos through libpng: row by row into the reducer, interlaced ones from only the passes
// the reduced photo needs, with libpng told to refuse rather than allocate for what a chunk
// claims, and a file cut short or damaged refused rather than shown in part.
#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "host/images/photo_decoders.h"

namespace host::photo {
namespace {

// A PNG's header may claim any size; a row of a longer side is not even tried.
constexpr png_uint_32 longest_png_side = 65'535;
// No chunk besides the image data is kept larger than this (text, profiles, unknown ones).
constexpr png_alloc_size_t largest_chunk = 1u << 20;

struct PngSource {
    const Decoding* decoding;
    const char* reason;  // set by the reader when it knows better than libpng
    char message[200];
};

void png_failed(png_structp png, png_const_charp message) {
    PngSource* source = static_cast<PngSource*>(png_get_error_ptr(png));
    std::snprintf(source->message, sizeof source->message, "%s", message);
    png_longjmp(png, 1);
}

void png_warned(png_structp, png_const_charp) {}

void png_read_bytes(png_structp png, png_bytep data, size_t length) {
    PngSource* source = static_cast<PngSource*>(png_get_io_ptr(png));
    if (source->decoding->abandoned()) {
        source->reason = given_up;
        png_error(png, "given up");
    }
    if (std::fread(data, 1, length, source->decoding->file) != length) {
        source->reason = incomplete;
        png_error(png, "ended");
    }
}

struct Start {
    png_uint_32 width = 0, height = 0;
    bool interlaced = false;
    std::string size_refusal;
};

bool png_start(png_structp png, png_infop info, Start* start) {
    if (setjmp(png_jmpbuf(png))) {
        return false;
    }
    PngSource* source = static_cast<PngSource*>(png_get_io_ptr(png));
    // What a chunk claims is never allocated beyond these; a limit passed is an error, not a
    // warning, so that nothing is half read.
    png_set_user_limits(png, 0x7fffffff, 0x7fffffff);
    png_set_chunk_cache_max(png, 64);
    png_set_chunk_malloc_max(png, largest_chunk);
    png_set_benign_errors(png, 0);
    // Text, colour profiles and every other chunk the pixels do not need are not shown, so not
    // even decompressed.
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
    png_read_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    start->size_refusal = size_refusal(width, height, source->decoding->request.limits);
    if (start->size_refusal.empty() && (width > longest_png_side || height > longest_png_side)) {
        start->size_refusal = "a PNG wider or taller than " + std::to_string(longest_png_side) +
                              " pixels is not read";
    }
    if (!start->size_refusal.empty()) {
        return false;
    }
    // Every kind of PNG becomes 8-bit RGB; alpha is not shown, as the game has none.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_strip_alpha(png);
    png_set_gray_to_rgb(png);
    // Interlaced rows are taken pass by pass, each pass's rows as they are stored.
    start->interlaced = png_get_interlace_type(png, info) != PNG_INTERLACE_NONE;
    png_read_update_info(png, info);
    start->width = width;
    start->height = height;
    return true;
}

bool png_rows(png_structp png, const Decoding* decoding, png_uint_32 height, uint8_t* row,
              RowReducer* reducer) {
    if (setjmp(png_jmpbuf(png))) {
        return false;
    }
    for (png_uint_32 y = 0; y < height; ++y) {
        if (decoding->abandoned()) {
            static_cast<PngSource*>(png_get_io_ptr(png))->reason = given_up;
            return false;
        }
        png_read_row(png, row, nullptr);
        reducer->add_row(row);
    }
    return true;
}

// The pixels of an interlaced PNG on every `step`-th row and column, which its first passes
// hold: `last_pass` and those before it. Later passes are not read at all.
bool png_passes(png_structp png, const Decoding* decoding, png_uint_32 width, png_uint_32 height,
                int last_pass, int step, uint8_t* row, uint8_t* held, size_t held_width) {
    if (setjmp(png_jmpbuf(png))) {
        return false;
    }
    for (int pass = 0; pass <= last_pass; ++pass) {
        const png_uint_32 columns = PNG_PASS_COLS(width, pass);
        const png_uint_32 rows = PNG_PASS_ROWS(height, pass);
        // libpng skips the passes that are empty in a small picture; so does this.
        if (columns == 0 || rows == 0) {
            continue;
        }
        for (png_uint_32 pass_row = 0; pass_row < rows; ++pass_row) {
            if (decoding->abandoned()) {
                static_cast<PngSource*>(png_get_io_ptr(png))->reason = given_up;
                return false;
            }
            png_read_row(png, row, nullptr);
            const png_uint_32 y = PNG_ROW_FROM_PASS_ROW(pass_row, pass);
            uint8_t* out = held + (y / step) * held_width * 3;
            for (png_uint_32 i = 0; i < columns; ++i) {
                const png_uint_32 x = PNG_COL_FROM_PASS_COL(i, pass);
                std::memcpy(out + (x / step) * 3, row + i * 3, 3);
            }
        }
    }
    return true;
}

struct PngGuard {
    png_structp png = nullptr;
    png_infop info = nullptr;
    ~PngGuard() {
        png_destroy_read_struct(png != nullptr ? &png : nullptr, info != nullptr ? &info : nullptr,
                                nullptr);
    }
};

const char* reason_for(const PngSource& source) {
    if (source.reason != nullptr) {
        return source.reason;
    }
    return std::strstr(source.message, "memory") != nullptr ? no_memory : damaged;
}

}  // namespace

bool decode_png(Decoding& decoding) {
    PngSource source{&decoding, nullptr, ""};
    PngGuard guard;
    guard.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &source, png_failed, png_warned);
    guard.info = guard.png != nullptr ? png_create_info_struct(guard.png) : nullptr;
    if (guard.info == nullptr) {
        decoding.reason = no_memory;
        return false;
    }
    png_set_read_fn(guard.png, &source, png_read_bytes);
    Start start;
    if (!png_start(guard.png, guard.info, &start)) {
        decoding.reason = !start.size_refusal.empty() ? start.size_refusal : reason_for(source);
        return false;
    }
    const PhotoRequest& request = decoding.request;
    std::vector<uint8_t> row(static_cast<size_t>(start.width) * 3);
    if (!start.interlaced) {
        RowReducer reducer(static_cast<int>(start.width), static_cast<int>(start.height),
                           reduction_for(start.width, start.height, request), decoding.image);
        if (!png_rows(guard.png, &decoding, start.height, row.data(), &reducer)) {
            decoding.reason = reason_for(source);
            return false;
        }
        reducer.finish();
        return true;
    }
    // Held on a grid as coarse as the reduction allows (and memory asks): every 8th pixel is
    // in the first pass, every 4th in the first three, every 2nd in the first five.
    const int factor = reduction_for(start.width, start.height, request);
    int step = factor >= 8 ? 8 : factor >= 4 ? 4 : factor >= 2 ? 2 : 1;
    auto held_bytes = [&](int s) {
        return static_cast<size_t>((start.width + s - 1) / s) * ((start.height + s - 1) / s) * 3;
    };
    while (step < 8 && held_bytes(step) > request.limits.working_memory) {
        step *= 2;
    }
    const int last_pass = step == 8 ? 0 : step == 4 ? 2 : step == 2 ? 4 : 6;
    const size_t held_width = (start.width + step - 1) / step;
    const size_t held_height = (start.height + step - 1) / step;
    std::vector<uint8_t> held(held_bytes(step));
    if (!png_passes(guard.png, &decoding, start.width, start.height, last_pass, step, row.data(),
                    held.data(), held_width)) {
        decoding.reason = reason_for(source);
        return false;
    }
    const int width = static_cast<int>(held_width), height = static_cast<int>(held_height);
    RowReducer reducer(width, height, reduction_for(width, height, request), decoding.image);
    for (int y = 0; y < height; ++y) {
        reducer.add_row(&held[static_cast<size_t>(y) * held_width * 3]);
    }
    reducer.finish();
    return true;
}

}  // namespace host::photo
