// Reading photos for conversion: a regular file only, its kind told by its content, its size
// judged from its header, then decoded by its own library, reduced while it is read so that
// memory stays small whatever the photo's size.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "host/image_file.h"
#include "host/images/photo_decoders.h"

namespace host {
namespace photo {

const char* const incomplete = "the photo is incomplete: the file ends before its picture does";
const char* const damaged = "the photo is damaged: its data cannot be read";
const char* const no_memory = "there is not enough memory to read it";
const char* const given_up = "its reading was given up";

// Compares width with largest_pixels / height rather than multiplying, so huge claimed sizes
// cannot overflow. With the 200,000,000 limit and a height of 10,000, any width above 20,000 is
// refused and reported as 200 megapixels.
std::string size_refusal(long long width, long long height, const PhotoLimits& limits) {
    if (width <= 0 || height <= 0) {
        return "the photo has no size";
    }
    if (width > limits.largest_pixels / height) {
        return "it claims " + std::to_string(width) + " x " + std::to_string(height) +
               " pixels, more than the " + std::to_string(limits.largest_pixels / 1'000'000) +
               " megapixels a photo may have";
    }
    return "";
}

// For a 4000 x 3000 photo and a 1280 x 676 request: min(4000/1280, 3000/676) = min(3, 4) = 3. The
// result is 1334 x 1000 = 1,334,000 pixels, within 3,000,000, so the factor stays 3.
int reduction_for(long long width, long long height, const PhotoRequest& request) {
    long long factor = std::max(
        1LL, std::min(width / std::max(1, request.width), height / std::max(1, request.height)));
    auto result_pixels = [&] {
        return ((width + factor - 1) / factor) * ((height + factor - 1) / factor);
    };
    // The factor never reaches the width or height, so the result keeps at least one pixel on each
    // side.
    while (result_pixels() > request.limits.largest_result_pixels && factor < width &&
           factor < height) {
        ++factor;
    }
    return static_cast<int>(factor);
}

RowReducer::RowReducer(int width, int height, int factor, RgbImage& out)
    : width_(width), factor_(factor), out_(out) {
    // Rounds up so a partial block at the right or bottom edge still yields a pixel: a width of 10
    // with factor 3 gives 4 columns.
    out_.width = (width + factor - 1) / factor;
    out_.height = (height + factor - 1) / factor;
    out_.rgb.assign(static_cast<size_t>(out_.width) * out_.height * 3, 0);
    // One running red, green and blue total per output column, summed over the rows of the current
    // band.
    sums_.assign(static_cast<size_t>(out_.width) * 3, 0);
}

void RowReducer::add_row(const uint8_t* row) {
    // Block by block: no division a pixel, as a photo may have hundreds of millions.
    uint32_t* sum = sums_.data();
    for (int x = 0; x < width_; sum += 3) {
        // The last block of a row is clipped at width_ and may be narrower than factor_.
        const int end = std::min(width_, x + factor_);
        uint32_t r = 0, g = 0, b = 0;
        for (; x < end; ++x) {
            r += row[3 * x];
            g += row[3 * x + 1];
            b += row[3 * x + 2];
        }
        sum[0] += r;
        sum[1] += g;
        sum[2] += b;
    }
    // Once factor_ rows have been summed, the band becomes one output row.
    if (++rows_in_band_ == factor_) {
        finish_band();
    }
}

// A height of 10 with factor 3 gives three full bands; the one row left over is averaged here with
// rows_in_band_ at 1.
void RowReducer::finish() {
    if (rows_in_band_ > 0) {
        finish_band();
    }
}

void RowReducer::finish_band() {
    // Bands beyond the computed height are counted but not written, so extra rows from a decoder
    // never reach past out_.
    if (out_y_ < out_.height) {
        uint8_t* out = &out_.rgb[static_cast<size_t>(out_y_) * out_.width * 3];
        for (int column = 0; column < out_.width; ++column) {
            // The number of pixels actually summed: for width 10 and factor 3, the last column
            // holds 1 x rows_in_band_ pixels. Adding count / 2 rounds to the nearest value.
            const uint32_t count =
                static_cast<uint32_t>(std::min(factor_, width_ - column * factor_) * rows_in_band_);
            for (int c = 0; c < 3; ++c) {
                out[column * 3 + c] =
                    static_cast<uint8_t>((sums_[column * 3 + c] + count / 2) / count);
            }
        }
    }
    ++out_y_;
    rows_in_band_ = 0;
    // Sums are cleared for the next band.
    std::fill(sums_.begin(), sums_.end(), 0);
}

bool read_whole(Decoding& decoding, size_t largest, std::vector<uint8_t>& bytes) {
    // The size is checked before resize, so an oversized file never allocates its full length.
    if (decoding.file_size > static_cast<long long>(largest)) {
        decoding.reason = "the file is larger than the " + std::to_string(largest >> 10) +
                          " KB such a photo may have";
        return false;
    }
    bytes.resize(static_cast<size_t>(decoding.file_size));
    size_t got = 0;
    // In pieces, so that a photo given up is left soon even on a slow disk.
    while (got < bytes.size() && !decoding.abandoned()) {
        // Reads at most 1 MiB at a time, checking abandonment between pieces.
        const size_t piece = std::min<size_t>(bytes.size() - got, 1 << 20);
        const size_t read = std::fread(bytes.data() + got, 1, piece, decoding.file);
        got += read;
        // A short read means end of file or an error; ferror below tells them apart.
        if (read < piece) {
            break;
        }
    }
    // Checked after the loop, so a given-up reading is reported as such even when the data ran
    // short at the same time.
    if (decoding.abandoned()) {
        decoding.reason = given_up;
        return false;
    }
    if (got < bytes.size()) {
        decoding.reason = std::ferror(decoding.file)
                              ? std::string("it cannot be read: ") + std::strerror(errno)
                              : incomplete;
        return false;
    }
    return true;
}

}  // namespace photo

namespace {

enum class Kind { png, jpeg, webp, svg, other };

struct Sniffed {
    Kind kind = Kind::other;
    const char* name = nullptr;  // what an image of a kind not taken is, for the refusal
};

// The length is checked first, so a short buffer is never read past its end.
bool starts_with(const uint8_t* bytes, size_t size, const char* text, size_t at = 0) {
    const size_t length = std::strlen(text);
    return size >= at + length && std::memcmp(bytes + at, text, length) == 0;
}

// SVG is text: markup that opens an <svg> element near its start.
bool looks_like_svg(const uint8_t* bytes, size_t size) {
    // After an optional three-byte prefix and any whitespace, the text must open with '<'.
    size_t at = 0;
    if (starts_with(bytes, size, "\xEF\xBB\xBF")) {
        at = 3;
    }
    while (at < size &&
           (bytes[at] == ' ' || bytes[at] == '\t' || bytes[at] == '\r' || bytes[at] == '\n')) {
        ++at;
    }
    if (at >= size || bytes[at] != '<') {
        return false;
    }
    // Only the bytes sniffed are searched, up to 1024. A NUL byte marks binary data, which is not
    // taken as SVG.
    const std::string text(reinterpret_cast<const char*>(bytes), size);
    return text.find("<svg") != std::string::npos && text.find('\0') == std::string::npos;
}

// The four kinds decoded are tried first. The table below only names other formats for the
// refusal; a match with nothing gives Kind::other with a null name.
Sniffed sniff(const uint8_t* bytes, size_t size) {
    if (starts_with(bytes, size, "\x89PNG\r\n\x1A\n")) {
        return {Kind::png};
    }
    if (starts_with(bytes, size, "\xFF\xD8\xFF")) {
        return {Kind::jpeg};
    }
    if (starts_with(bytes, size, "RIFF") && starts_with(bytes, size, "WEBP", 8)) {
        return {Kind::webp};
    }
    if (looks_like_svg(bytes, size)) {
        return {Kind::svg};
    }
    using namespace std::string_view_literals;
    static const struct {
        std::string_view magic;
        size_t at;
        const char* name;
    } others[] = {{"GIF87a"sv, 0, "a GIF image"},       {"GIF89a"sv, 0, "a GIF image"},
                  {"BM"sv, 0, "a BMP image"},           {"II*\0"sv, 0, "a TIFF image"},
                  {"MM\0*"sv, 0, "a TIFF image"},       {"/* XPM */"sv, 0, "an XPM image"},
                  {"ftypheic"sv, 4, "a HEIC photo"},    {"ftypheix"sv, 4, "a HEIC photo"},
                  {"ftypmif1"sv, 4, "a HEIF photo"},    {"ftypavif"sv, 4, "an AVIF image"},
                  {"\xFF\x0A"sv, 0, "a JPEG XL image"}, {"\0\0\0\x0CJXL "sv, 0, "a JPEG XL image"},
                  {"8BPS"sv, 0, "a Photoshop file"},    {"\0\0\1\0"sv, 0, "an icon file"},
                  {"%PDF"sv, 0, "a PDF document"},      {"qoif"sv, 0, "a QOI image"}};
    for (const auto& other : others) {
        if (size >= other.at + other.magic.size() &&
            std::memcmp(bytes + other.at, other.magic.data(), other.magic.size()) == 0) {
            return {Kind::other, other.name};
        }
    }
    // A 'P' followed by a digit from 1 to 7 is named as PNM.
    if (size >= 2 && bytes[0] == 'P' && bytes[1] >= '1' && bytes[1] <= '7') {
        return {Kind::other, "a PNM image"};
    }
    return {};
}

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

const char* const kinds_taken = "photos are taken as PNG, JPEG, WebP or SVG";

bool load_photo_file(const char* path, const PhotoRequest& request, RgbImage& image,
                     std::string& reason) {
    // Without blocking, so that a named pipe or a device is refused rather than waited on.
    const int descriptor = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (descriptor < 0) {
        reason = errno == ENOENT ? "there is no such file" : std::strerror(errno);
        return false;
    }
    struct stat status;
    if (::fstat(descriptor, &status) != 0) {
        reason = std::strerror(errno);
        ::close(descriptor);
        return false;
    }
    // Closed by hand here and above, as no FILE owns the descriptor yet.
    if (!S_ISREG(status.st_mode)) {
        ::close(descriptor);
        reason = S_ISDIR(status.st_mode) ? "it is a folder, not a photo"
                                         : "it is not a file but a pipe or a device";
        return false;
    }
    // From here on, the unique_ptr closes the file on every return, including a bad_alloc thrown
    // to load_photo.
    std::unique_ptr<std::FILE, FileCloser> file(::fdopen(descriptor, "rb"));
    if (file == nullptr) {
        ::close(descriptor);
        reason = std::strerror(errno);
        return false;
    }
    // A size of zero is refused before any read.
    if (status.st_size == 0) {
        reason = "the file is empty";
        return false;
    }
    // Enough of the start to find an SVG's element after its prologue.
    std::vector<uint8_t> start(std::min<long long>(status.st_size, 1024));
    const size_t got = std::fread(start.data(), 1, start.size(), file.get());
    start.resize(got);
    // Rewinds so each decoder reads from byte 0. Reading nothing at all also counts as a failure.
    if (std::fseek(file.get(), 0, SEEK_SET) != 0 || got == 0) {
        reason = std::string("it cannot be read: ") + std::strerror(errno);
        return false;
    }
    const Sniffed kind = sniff(start.data(), start.size());
    photo::Decoding decoding{
        request, file.get(), static_cast<long long>(status.st_size), image, {}};
    bool read = false;
    switch (kind.kind) {
        case Kind::png:
            read = photo::decode_png(decoding);
            break;
        case Kind::jpeg:
            read = photo::decode_jpeg(decoding);
            break;
        case Kind::webp:
            read = photo::decode_webp(decoding);
            break;
        case Kind::svg:
            read = photo::decode_svg(decoding);
            break;
        case Kind::other:
            reason = std::string(kind.name != nullptr ? kind.name : "not a photo it knows") + "; " +
                     kinds_taken;
            return false;
    }
    // A decoder that fails without a reason of its own reports damaged, and any partial image is
    // cleared.
    if (!read) {
        reason = decoding.reason.empty() ? photo::damaged : decoding.reason;
        image = RgbImage{};
    }
    return read;
}

}  // namespace

// A bad_alloc from any allocation in the chain, such as the buffers of read_whole or RowReducer,
// becomes the no_memory reason; other exceptions pass through. A refusal is prefixed with the
// path.
bool load_photo(const char* path, const PhotoRequest& request, RgbImage& image,
                std::string& error) {
    // Cleared first, so a refused photo always leaves image empty.
    image = RgbImage{};
    std::string reason;
    bool read = false;
    try {
        read = load_photo_file(path, request, image, reason);
    } catch (const std::bad_alloc&) {
        image = RgbImage{};
        reason = photo::no_memory;
    }
    if (!read) {
        error = std::string(path) + ": " + reason;
    }
    return read;
}

}  // namespace host
