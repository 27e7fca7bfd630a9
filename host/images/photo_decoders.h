// The photo decoders behind load_photo, one a format, and what they share: the reduction of
// rows as they come in and the plain words a refusal is given in.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "host/image_file.h"

namespace host::photo {

// One photo being read: an open regular file of `file_size` bytes; the decoder fills `image`
// or says why not in `reason` (words for a player, without the file's name).
struct Decoding {
    const PhotoRequest& request;
    std::FILE* file;
    long long file_size;
    RgbImage& image;
    std::string reason;

    bool abandoned() const {
        return request.abandon != nullptr && request.abandon->load(std::memory_order_relaxed);
    }
};

bool decode_jpeg(Decoding& decoding);
bool decode_png(Decoding& decoding);
bool decode_webp(Decoding& decoding);
bool decode_svg(Decoding& decoding);

// The words for the usual refusals.
extern const char* const incomplete;  // the file ends early
extern const char* const damaged;     // its data makes no sense
extern const char* const no_memory;
extern const char* const given_up;  // abandoned
// "it claims W x H pixels, more than ..." when the size is past the limits, else "".
std::string size_refusal(long long width, long long height, const PhotoLimits& limits);

// The largest whole factor that keeps the photo at least the size asked for, raised until the
// result is within its pixel limit.
int reduction_for(long long width, long long height, const PhotoRequest& request);

// Averages square blocks of `factor` x `factor` pixels as rows come in.
class RowReducer {
public:
    RowReducer(int width, int height, int factor, RgbImage& out);
    // One row of `width` pixels, 3 bytes each.
    void add_row(const uint8_t* row);
    // The last rows when the height is not a whole number of blocks.
    void finish();

private:
    void finish_band();

    int width_, factor_;
    RgbImage& out_;
    std::vector<uint32_t> sums_;
    int rows_in_band_ = 0;
    int out_y_ = 0;
};

// The whole file into memory, when it is no longer than `largest`.
bool read_whole(Decoding& decoding, size_t largest, std::vector<uint8_t>& bytes);

}  // namespace host::photo
