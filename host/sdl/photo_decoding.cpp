// Reading photos for conversion, reduced while they are read: JPEG through libjpeg's own
// scaling, PNG row by row into an averaging reducer, so that memory stays small whatever the
// photo's size. Other kinds go through the image library whole.
// libjpeg's header needs size_t and FILE declared before it.
#include <cstddef>
#include <cstdio>
// clang-format off
#include <jpeglib.h>
// clang-format on
#include <png.h>

#include <algorithm>
#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "host/image_file.h"

namespace host {
namespace {

// Interlaced PNGs come in passes over the whole picture and so are held whole: up to this many
// pixels (120 MB); larger ones are refused.
constexpr long long largest_whole_photo = 40'000'000;
// A PNG's header may claim any size; a row of a longer side is not even tried (JPEG stops at
// about the same size by itself).
constexpr png_uint_32 longest_png_side = 65'535;

// Averages square blocks of `factor` x `factor` pixels as rows come in.
class RowReducer {
public:
    RowReducer(int width, int height, int factor, RgbImage& out)
        : width_(width), factor_(factor), out_(out) {
        out_.width = (width + factor - 1) / factor;
        out_.height = (height + factor - 1) / factor;
        out_.rgb.assign(static_cast<size_t>(out_.width) * out_.height * 3, 0);
        sums_.assign(static_cast<size_t>(out_.width) * 3, 0);
    }

    // One row of `width` pixels, 3 bytes each.
    void add_row(const uint8_t* row) {
        for (int x = 0; x < width_; ++x) {
            uint32_t* sum = &sums_[static_cast<size_t>(x / factor_) * 3];
            sum[0] += row[3 * x];
            sum[1] += row[3 * x + 1];
            sum[2] += row[3 * x + 2];
        }
        if (++rows_in_band_ == factor_) {
            finish_band();
        }
    }

    // The last rows when the height is not a whole number of blocks.
    void finish() {
        if (rows_in_band_ > 0) {
            finish_band();
        }
    }

private:
    void finish_band() {
        if (out_y_ < out_.height) {
            uint8_t* out = &out_.rgb[static_cast<size_t>(out_y_) * out_.width * 3];
            for (int column = 0; column < out_.width; ++column) {
                const uint32_t count = static_cast<uint32_t>(
                    std::min(factor_, width_ - column * factor_) * rows_in_band_);
                for (int c = 0; c < 3; ++c) {
                    out[column * 3 + c] =
                        static_cast<uint8_t>((sums_[column * 3 + c] + count / 2) / count);
                }
            }
        }
        ++out_y_;
        rows_in_band_ = 0;
        std::fill(sums_.begin(), sums_.end(), 0);
    }

    int width_, factor_;
    RgbImage& out_;
    std::vector<uint32_t> sums_;
    int rows_in_band_ = 0;
    int out_y_ = 0;
};

// The largest whole reduction that leaves both sides at least `smallest_side`.
int reduction_for(int width, int height, int smallest_side) {
    const int shorter = std::min(width, height);
    return std::max(1, shorter / std::max(1, smallest_side));
}

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// --- JPEG. libjpeg reports errors by a jump; the functions that may jump hold no objects
// with destructors.

struct JpegError {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

// A photo cut short is shown as far as it goes, as viewers show it; no warning on the console.
void jpeg_warned(j_common_ptr) {}

void jpeg_failed(j_common_ptr info) {
    JpegError* error = reinterpret_cast<JpegError*>(info->err);
    (*info->err->format_message)(info, error->message);
    std::longjmp(error->jump, 1);
}

bool jpeg_start(jpeg_decompress_struct* info, JpegError* error, std::FILE* file,
                int smallest_side) {
    if (setjmp(error->jump)) {
        return false;
    }
    jpeg_create_decompress(info);
    jpeg_stdio_src(info, file);
    jpeg_read_header(info, TRUE);
    info->out_color_space = JCS_RGB;
    // libjpeg shrinks by 1/2, 1/4 or 1/8 as it decodes, at little cost.
    const int factor = reduction_for(static_cast<int>(info->image_width),
                                     static_cast<int>(info->image_height), smallest_side);
    info->scale_num = 1;
    info->scale_denom = factor >= 8 ? 8 : factor >= 4 ? 4 : factor >= 2 ? 2 : 1;
    jpeg_start_decompress(info);
    return true;
}

bool jpeg_rows(jpeg_decompress_struct* info, JpegError* error, uint8_t* row, RowReducer* reducer) {
    if (setjmp(error->jump)) {
        return false;
    }
    while (info->output_scanline < info->output_height) {
        JSAMPROW rows[1] = {row};
        jpeg_read_scanlines(info, rows, 1);
        reducer->add_row(row);
    }
    jpeg_finish_decompress(info);
    return true;
}

bool load_jpeg(std::FILE* file, const char* path, int smallest_side, RgbImage& image,
               std::string& error) {
    jpeg_decompress_struct info;
    JpegError failure;
    info.err = jpeg_std_error(&failure.manager);
    failure.manager.error_exit = jpeg_failed;
    failure.manager.output_message = jpeg_warned;
    failure.message[0] = '\0';
    bool read = jpeg_start(&info, &failure, file, smallest_side);
    if (read) {
        const int width = static_cast<int>(info.output_width);
        const int height = static_cast<int>(info.output_height);
        std::vector<uint8_t> row(static_cast<size_t>(width) * 3);
        RowReducer reducer(width, height, reduction_for(width, height, smallest_side), image);
        read = jpeg_rows(&info, &failure, row.data(), &reducer);
        reducer.finish();
    }
    jpeg_destroy_decompress(&info);
    if (!read) {
        error = std::string("cannot read ") + path + ": " + failure.message;
    }
    return read;
}

// --- PNG, likewise.

void png_failed(png_structp png, png_const_charp message) {
    std::snprintf(static_cast<char*>(png_get_error_ptr(png)), 200, "%s", message);
    png_longjmp(png, 1);
}

void png_warned(png_structp, png_const_charp) {}

bool png_start(png_structp png, png_infop info, std::FILE* file, png_uint_32* width,
               png_uint_32* height, int* passes) {
    if (setjmp(png_jmpbuf(png))) {
        return false;
    }
    png_init_io(png, file);
    png_set_user_limits(png, 0x7fffffff, 0x7fffffff);
    png_read_info(png, info);
    if (png_get_image_width(png, info) > longest_png_side ||
        png_get_image_height(png, info) > longest_png_side) {
        char message[64];
        std::snprintf(message, sizeof message, "a PNG wider or taller than %u pixels",
                      static_cast<unsigned>(longest_png_side));
        png_error(png, message);
    }
    // Every kind of PNG becomes 8-bit RGB; alpha is not shown, as the game has none.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_strip_alpha(png);
    png_set_gray_to_rgb(png);
    // Before the update, so that libpng counts the rows of every pass.
    *passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    *width = png_get_image_width(png, info);
    *height = png_get_image_height(png, info);
    return true;
}

bool png_rows(png_structp png, png_uint_32 height, uint8_t* row, RowReducer* reducer) {
    if (setjmp(png_jmpbuf(png))) {
        return false;
    }
    for (png_uint_32 y = 0; y < height; ++y) {
        png_read_row(png, row, nullptr);
        reducer->add_row(row);
    }
    return true;
}

bool png_whole(png_structp png, int passes, png_uint_32 height, uint8_t* pixels, size_t row_bytes) {
    if (setjmp(png_jmpbuf(png))) {
        return false;
    }
    for (int pass = passes; pass > 0; --pass) {
        for (png_uint_32 y = 0; y < height; ++y) {
            png_read_row(png, pixels + row_bytes * y, nullptr);
        }
    }
    return true;
}

bool load_png(std::FILE* file, const char* path, int smallest_side, RgbImage& image,
              std::string& error) {
    char message[200] = "";
    png_structp png =
        png_create_read_struct(PNG_LIBPNG_VER_STRING, message, png_failed, png_warned);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    png_uint_32 width = 0, height = 0;
    int passes = 1;
    bool read = info != nullptr && png_start(png, info, file, &width, &height, &passes);
    if (read && passes > 1) {
        // Interlaced rows come in several passes over the whole picture, so it is held whole.
        if (static_cast<long long>(width) * height > largest_whole_photo) {
            std::snprintf(message, sizeof message,
                          "an interlaced PNG of more than %lld pixels; save it without "
                          "interlacing",
                          largest_whole_photo);
            read = false;
        } else {
            std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 3);
            read = png_whole(png, passes, height, pixels.data(), static_cast<size_t>(width) * 3);
            if (read) {
                RowReducer reducer(
                    static_cast<int>(width), static_cast<int>(height),
                    reduction_for(static_cast<int>(width), static_cast<int>(height), smallest_side),
                    image);
                for (png_uint_32 y = 0; y < height; ++y) {
                    reducer.add_row(&pixels[static_cast<size_t>(width) * 3 * y]);
                }
                reducer.finish();
            }
        }
    } else if (read) {
        std::vector<uint8_t> row(static_cast<size_t>(width) * 3);
        RowReducer reducer(
            static_cast<int>(width), static_cast<int>(height),
            reduction_for(static_cast<int>(width), static_cast<int>(height), smallest_side), image);
        read = png_rows(png, height, row.data(), &reducer);
        reducer.finish();
    }
    png_destroy_read_struct(png != nullptr ? &png : nullptr, info != nullptr ? &info : nullptr,
                            nullptr);
    if (!read) {
        error = std::string("cannot read ") + path + ": " +
                (message[0] != '\0' ? message : "not a PNG it can read");
    }
    return read;
}

}  // namespace

bool load_photo(const char* path, int smallest_side, RgbImage& image, std::string& error) {
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path, "rb"));
    if (file == nullptr) {
        error = std::string("cannot read ") + path + ": " + std::strerror(errno);
        return false;
    }
    unsigned char magic[8] = {};
    const size_t got = std::fread(magic, 1, sizeof magic, file.get());
    std::rewind(file.get());
    image = RgbImage{};
    if (got >= 3 && magic[0] == 0xFF && magic[1] == 0xD8 && magic[2] == 0xFF) {
        return load_jpeg(file.get(), path, smallest_side, image, error);
    }
    if (got == 8 && png_sig_cmp(magic, 0, 8) == 0) {
        return load_png(file.get(), path, smallest_side, image, error);
    }
    file.reset();
    return load_image(path, image, error);
}

}  // namespace host
