// Reading pictures whole and writing PNG files, through libpng and the photo decoders.
#include "host/image_file.h"

#include <png.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <vector>

namespace host {

// Asks for INT_MAX x INT_MAX so that reduction_for starts at factor 1, since width / INT_MAX is 0
// and is raised to 1. The result limit equals the photo limit, so any photo that passes
// size_refusal already fits and the factor is never raised.
bool load_image(const char* path, RgbImage& image, std::string& error) {
    // A photo read at its own size: nothing asked is larger than it.
    PhotoRequest whole;
    whole.width = INT_MAX;
    whole.height = INT_MAX;
    whole.limits.largest_result_pixels = whole.limits.largest_pixels;
    return load_photo(path, whole, image, error);
}

namespace {

// libpng calls this on an error. It copies the message into the 200-byte buffer that save_png
// passed as the error pointer, then jumps back to the setjmp in png_write_rows, which returns
// false.
void png_write_failed(png_structp png, png_const_charp message) {
    std::snprintf(static_cast<char*>(png_get_error_ptr(png)), 200, "%s", message);
    png_longjmp(png, 1);
}

// Warnings are dropped, so only errors end a write.
void png_write_warned(png_structp, png_const_charp) {}

// The setjmp target lives in a function that holds no objects with destructors, since a longjmp
// out of libpng would skip them.
bool png_write_rows(png_structp png, png_infop info, std::FILE* file, const RgbImage* image) {
    if (setjmp(png_jmpbuf(png))) {
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image->width),
                 static_cast<png_uint_32>(image->height), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < image->height; ++y) {
        // Row y starts y * width * 3 bytes in; the size check in save_png keeps every row inside
        // rgb.
        png_write_row(png, &image->rgb[static_cast<size_t>(y) * image->width * 3]);
    }
    png_write_end(png, info);
    return true;
}

}  // namespace

bool save_png(const char* path, const RgbImage& image, std::string& error) {
    // The buffer must match the size exactly: for example, a 2 x 2 image needs 12 bytes.
    if (image.width <= 0 || image.height <= 0 ||
        image.rgb.size() != static_cast<size_t>(image.width) * image.height * 3) {
        error = std::string("cannot write ") + path + ": the image has no consistent size";
        return false;
    }
    std::FILE* file = std::fopen(path, "wb");
    if (file == nullptr) {
        error = std::string("cannot write ") + path + ": " + std::strerror(errno);
        return false;
    }
    // Stays empty unless libpng reports an error, so a failure without a message falls back to
    // strerror(errno).
    char message[200] = "";
    png_structp png =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, message, png_write_failed, png_write_warned);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    bool written = info != nullptr && png_write_rows(png, info, file, &image);
    png_destroy_write_struct(png != nullptr ? &png : nullptr, info != nullptr ? &info : nullptr);
    // The file is closed even after a failed write, and a failed close also counts as a failure.
    written = std::fclose(file) == 0 && written;
    if (!written) {
        error = std::string("cannot write ") + path + ": " +
                (message[0] != '\0' ? message : std::strerror(errno));
        // Whatever was written is removed, so a failure leaves no partial PNG.
        std::remove(path);
    }
    return written;
}

}  // namespace host
