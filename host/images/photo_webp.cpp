// WebP photos through libwebp: scaled while they are decoded, fed to the decoder a piece at a
// time so that reading can be given up, and refused when their header asks for more memory
// than a photo may take.
#include <webp/decode.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "host/images/photo_decoders.h"

namespace host::photo {
namespace {

struct DecoderGuard {
    WebPIDecoder* decoder = nullptr;
    WebPDecoderConfig* config = nullptr;
    ~DecoderGuard() {
        if (decoder != nullptr) {
            WebPIDelete(decoder);
        }
        WebPFreeDecBuffer(&config->output);
    }
};

// NOT_ENOUGH_DATA and SUSPENDED both mean the bytes ran out before the picture did, so both become
// incomplete; any other failing status not named here is damaged.
const char* reason_for(VP8StatusCode status) {
    switch (status) {
        case VP8_STATUS_OUT_OF_MEMORY:
            return no_memory;
        case VP8_STATUS_NOT_ENOUGH_DATA:
        case VP8_STATUS_SUSPENDED:
            return incomplete;
        case VP8_STATUS_UNSUPPORTED_FEATURE:
            return "the WebP is made in a way this game cannot read";
        default:
            return damaged;
    }
}

}  // namespace

bool decode_webp(Decoding& decoding) {
    const PhotoLimits& limits = decoding.request.limits;
    std::vector<uint8_t> bytes;
    if (!read_whole(decoding, limits.working_memory, bytes)) {
        return false;
    }
    WebPDecoderConfig config;
    if (!WebPInitDecoderConfig(&config)) {
        decoding.reason = damaged;
        return false;
    }
    // Reads only the header: width, height, alpha, animation and format are known without decoding
    // a pixel.
    const VP8StatusCode features = WebPGetFeatures(bytes.data(), bytes.size(), &config.input);
    if (features != VP8_STATUS_OK) {
        decoding.reason = reason_for(features);
        return false;
    }
    const long long width = config.input.width, height = config.input.height;
    decoding.reason = size_refusal(width, height, limits);
    if (!decoding.reason.empty()) {
        return false;
    }
    if (config.input.has_animation) {
        decoding.reason = "it is an animated WebP; save one frame of it as a photo";
        return false;
    }
    // A lossless WebP is decoded whole at 4 bytes a pixel, a lossy one's transparency at 1,
    // beside the file itself.
    const long long whole = config.input.format == 2 ? 4 : config.input.has_alpha ? 1 : 0;
    // format 2 is lossless in libwebp; e.g. a lossless 4000x3000 needs 4*4000*3000 = 48,000,000
    // bytes, which must fit in working_memory less the file already held in bytes.
    if (whole * width * height >
        static_cast<long long>(limits.working_memory) - static_cast<long long>(bytes.size())) {
        decoding.reason = "a WebP this large needs more memory than a photo may take";
        return false;
    }
    // Scaled straight to the size asked for, never beyond the largest result.
    double scale = std::max(decoding.request.width / static_cast<double>(width),
                            decoding.request.height / static_cast<double>(height));
    // E.g. 4000x3000 asked at 800x600 gives max(0.2, 0.2) = 0.2; the square root caps
    // width*height*scale^2 at largest_result_pixels. At 1 or more nothing is scaled, so a photo is
    // never enlarged.
    scale = std::min(scale, std::sqrt(static_cast<double>(limits.largest_result_pixels) /
                                      static_cast<double>(width * height)));
    if (scale < 1) {
        config.options.use_scaling = 1;
        config.options.scaled_width = std::max(1, static_cast<int>(std::lround(width * scale)));
        config.options.scaled_height = std::max(1, static_cast<int>(std::lround(height * scale)));
    }
    config.output.colorspace = MODE_RGB;
    DecoderGuard guard{nullptr, &config};
    // Made with no data; every later WebPIUpdate decodes into config.output, which is why the
    // guard frees that buffer.
    guard.decoder = WebPIDecode(nullptr, 0, &config);
    if (guard.decoder == nullptr) {
        decoding.reason = no_memory;
        return false;
    }
    VP8StatusCode status = VP8_STATUS_SUSPENDED;
    // Each step hands the decoder 256 KiB more of the same buffer, always from its start; the loop
    // ends on OK, an error, or all bytes given, and a file still SUSPENDED after its last byte is
    // refused as incomplete.
    for (size_t given = 0; status == VP8_STATUS_SUSPENDED && given < bytes.size();) {
        if (decoding.abandoned()) {
            decoding.reason = given_up;
            return false;
        }
        given = std::min(bytes.size(), given + (256u << 10));
        status = WebPIUpdate(guard.decoder, bytes.data(), given);
    }
    if (status != VP8_STATUS_OK) {
        decoding.reason = reason_for(status);
        return false;
    }
    // MODE_RGB makes 3 bytes a pixel, with rows stride bytes apart; the reducer takes the already
    // scaled rows down further to what was asked.
    const WebPRGBABuffer& decoded = config.output.u.RGBA;
    const int out_width = config.output.width, out_height = config.output.height;
    RowReducer reducer(out_width, out_height,
                       reduction_for(out_width, out_height, decoding.request), decoding.image);
    for (int y = 0; y < out_height; ++y) {
        reducer.add_row(decoded.rgba + static_cast<size_t>(y) * decoded.stride);
    }
    reducer.finish();
    return true;
}

}  // namespace host::photo
