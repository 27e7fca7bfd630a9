// SVG drawings through the image library, drawn straight at the size the picture needs and
// never at the size they claim, whatever that is.
#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <string>
#include <vector>

#include "host/sdl/photo_decoders.h"

namespace host::photo {

bool decode_svg(Decoding& decoding) {
    std::vector<uint8_t> bytes;
    if (!read_whole(decoding, decoding.request.limits.largest_svg_bytes, bytes)) {
        return false;
    }
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (source == nullptr) {
        decoding.reason = no_memory;
        return false;
    }
    // Drawn to fit a square on the picture's longer side, keeping its shape: wide or tall, it
    // has the detail the picture shows.
    const int box = decoding.request.width;
    SDL_Surface* drawn = IMG_LoadSizedSVG_RW(source, box, box);
    SDL_RWclose(source);
    if (drawn == nullptr) {
        decoding.reason = "the drawing cannot be read: it is not a complete SVG or has no size";
        return false;
    }
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(drawn);
    if (rgb == nullptr) {
        decoding.reason = no_memory;
        return false;
    }
    RgbImage& image = decoding.image;
    image.width = rgb->w;
    image.height = rgb->h;
    const size_t row_bytes = static_cast<size_t>(rgb->w) * 3;
    image.rgb.resize(row_bytes * rgb->h);
    SDL_LockSurface(rgb);
    for (int y = 0; y < rgb->h; ++y) {
        std::memcpy(image.rgb.data() + row_bytes * y,
                    static_cast<const uint8_t*>(rgb->pixels) + static_cast<size_t>(rgb->pitch) * y,
                    row_bytes);
    }
    SDL_UnlockSurface(rgb);
    SDL_FreeSurface(rgb);
    return true;
}

}  // namespace host::photo
