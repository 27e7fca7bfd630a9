// SVG drawings through the image library, drawn straight at the size the picture needs and
// never at the size they claim, whatever that is. The library is loaded when the first drawing
// comes: the picture tool then costs no window system until one does.
#include <SDL.h>
#include <SDL_image.h>
#include <dlfcn.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "host/images/photo_decoders.h"

namespace host::photo {
namespace {

struct ImageLibrary {
    decltype(&::IMG_LoadSizedSVG_RW) load_sized_svg = nullptr;
    decltype(&::SDL_RWFromConstMem) from_memory = nullptr;
    decltype(&::SDL_RWclose) close = nullptr;
    decltype(&::SDL_ConvertSurfaceFormat) convert = nullptr;
    decltype(&::SDL_FreeSurface) free_surface = nullptr;
    decltype(&::SDL_LockSurface) lock = nullptr;
    decltype(&::SDL_UnlockSurface) unlock = nullptr;
    bool loaded = false;
};

template <typename Function>
bool find(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

// Loaded once and kept for the program's life; the game has it loaded already.
const ImageLibrary& image_library() {
    static const ImageLibrary library = [] {
        ImageLibrary found;
        void* handle = dlopen("libSDL2_image-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
        found.loaded = handle != nullptr &&
                       find(handle, "IMG_LoadSizedSVG_RW", found.load_sized_svg) &&
                       find(handle, "SDL_RWFromConstMem", found.from_memory) &&
                       find(handle, "SDL_RWclose", found.close) &&
                       find(handle, "SDL_ConvertSurfaceFormat", found.convert) &&
                       find(handle, "SDL_FreeSurface", found.free_surface) &&
                       find(handle, "SDL_LockSurface", found.lock) &&
                       find(handle, "SDL_UnlockSurface", found.unlock);
        return found;
    }();
    return library;
}

// The value of `name` in the <svg> start tag, empty when it has none.
std::string attribute(const std::string& tag, const char* name) {
    const std::string key = std::string(name) + "=";
    for (size_t at = tag.find(key); at != std::string::npos; at = tag.find(key, at + 1)) {
        const char before = at > 0 ? tag[at - 1] : ' ';
        const size_t quote = at + key.size();
        if ((before == ' ' || before == '\t' || before == '\r' || before == '\n') &&
            quote < tag.size() && (tag[quote] == '"' || tag[quote] == '\'')) {
            const size_t end = tag.find(tag[quote], quote + 1);
            if (end != std::string::npos) {
                return tag.substr(quote + 1, end - quote - 1);
            }
        }
    }
    return "";
}

// A drawing is only drawn when its <svg> element says its size: width and height, or a view
// box. The image library would leave one without a size in memory, refused.
bool has_size(const std::vector<uint8_t>& bytes) {
    const std::string text(bytes.begin(), bytes.end());
    const size_t open = text.find("<svg");
    const size_t close = open == std::string::npos ? open : text.find('>', open);
    if (close == std::string::npos) {
        return false;
    }
    const std::string tag = text.substr(open, close - open);
    auto positive = [](const std::string& value) {
        char* end = nullptr;
        const double number = std::strtod(value.c_str(), &end);
        return end != value.c_str() && number > 0 && number < 1e9 && *end != '%';
    };
    const std::string width = attribute(tag, "width"), height = attribute(tag, "height");
    if ((!width.empty() && !positive(width)) || (!height.empty() && !positive(height))) {
        return false;
    }
    if (!width.empty() && !height.empty()) {
        return true;
    }
    double box[4] = {};
    const std::string view = attribute(tag, "viewBox");
    return std::sscanf(view.c_str(), "%lf%*[ ,]%lf%*[ ,]%lf%*[ ,]%lf", &box[0], &box[1], &box[2],
                       &box[3]) == 4 &&
           box[2] > 0 && box[3] > 0 && box[2] < 1e9 && box[3] < 1e9;
}

}  // namespace

bool decode_svg(Decoding& decoding) {
    const ImageLibrary& sdl = image_library();
    if (!sdl.loaded) {
        decoding.reason = "SVG drawings cannot be read: the SDL2_image library is missing";
        return false;
    }
    std::vector<uint8_t> bytes;
    if (!read_whole(decoding, decoding.request.limits.largest_svg_bytes, bytes)) {
        return false;
    }
    if (!has_size(bytes)) {
        decoding.reason = "the drawing cannot be read: it is not a complete SVG or has no size";
        return false;
    }
    SDL_RWops* source = sdl.from_memory(bytes.data(), static_cast<int>(bytes.size()));
    if (source == nullptr) {
        decoding.reason = no_memory;
        return false;
    }
    // Drawn to fit a square on the picture's longer side, keeping its shape: wide or tall, it
    // has the detail the picture shows.
    const int box = std::clamp(decoding.request.width, 16, 4096);
    SDL_Surface* drawn = sdl.load_sized_svg(source, box, box);
    sdl.close(source);
    if (drawn == nullptr) {
        decoding.reason = "the drawing cannot be read: it is not a complete SVG or has no size";
        return false;
    }
    SDL_Surface* rgb = sdl.convert(drawn, SDL_PIXELFORMAT_RGB24, 0);
    sdl.free_surface(drawn);
    if (rgb == nullptr) {
        decoding.reason = no_memory;
        return false;
    }
    RgbImage& image = decoding.image;
    image.width = rgb->w;
    image.height = rgb->h;
    const size_t row_bytes = static_cast<size_t>(rgb->w) * 3;
    image.rgb.resize(row_bytes * rgb->h);
    sdl.lock(rgb);
    for (int y = 0; y < rgb->h; ++y) {
        std::memcpy(image.rgb.data() + row_bytes * y,
                    static_cast<const uint8_t*>(rgb->pixels) + static_cast<size_t>(rgb->pitch) * y,
                    row_bytes);
    }
    sdl.unlock(rgb);
    sdl.free_surface(rgb);
    return true;
}

}  // namespace host::photo
