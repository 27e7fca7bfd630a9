// Reading pictures and writing PNG files through the image library.
#include "host/image_file.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

namespace host {

bool load_image(const char* path, RgbImage& image, std::string& error) {
    SDL_Surface* loaded = IMG_Load(path);
    if (loaded == nullptr) {
        error = std::string("cannot read ") + path + ": " + IMG_GetError();
        return false;
    }
    // Whatever the file held, the result has three bytes per pixel and no alpha.
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(loaded);
    if (rgb == nullptr) {
        error = std::string("cannot convert ") + path + ": " + SDL_GetError();
        return false;
    }
    image.width = rgb->w;
    image.height = rgb->h;
    // Surface rows may be padded out to `pitch`; copying `row_bytes` per row packs them tightly,
    // e.g. width 5 gives 15 bytes per row whatever the pitch.
    size_t row_bytes = static_cast<size_t>(rgb->w) * 3;
    image.rgb.resize(row_bytes * rgb->h);
    // The surface is locked before its pixels are read, as SDL requires for some surfaces.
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

bool save_png(const char* path, const RgbImage& image, std::string& error) {
    // For example, a 4 x 2 image needs exactly 24 bytes; any other size is refused before SDL sees
    // it.
    if (image.width <= 0 || image.height <= 0 ||
        image.rgb.size() != static_cast<size_t>(image.width) * image.height * 3) {
        error = std::string("cannot write ") + path + ": the image has no consistent size";
        return false;
    }
    // The surface only borrows the pixels; the image library never writes to them.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint8_t*>(image.rgb.data()), image.width, image.height, 24, image.width * 3,
        SDL_PIXELFORMAT_RGB24);
    if (surface == nullptr) {
        error = std::string("cannot write ") + path + ": " + SDL_GetError();
        return false;
    }
    bool saved = IMG_SavePNG(surface, path) == 0;
    // Freeing the surface leaves the borrowed pixels alone, since SDL did not allocate them; it is
    // freed whether or not the save worked.
    SDL_FreeSurface(surface);
    if (!saved) {
        error = std::string("cannot write ") + path + ": " + IMG_GetError();
    }
    return saved;
}

}  // namespace host
