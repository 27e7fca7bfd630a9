// SVG drawings through the image library, drawn straight at the size the picture needs and
// never at the size they claim, whatever that is. The library is loaded when the first drawing
// comes: the picture tool then costs no window system until one does.
#include <SDL.h>
#include <SDL_image.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "host/images/photo_decoders.h"

#if defined(__SANITIZE_ADDRESS__)
#define VORLAN_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VORLAN_SANITIZED 1
#endif
#endif

namespace host::photo {
namespace {

struct ImageLibrary {
    decltype(&::IMG_LoadSizedSVG_RW) load_sized_svg = nullptr;
    decltype(&::SDL_RWFromConstMem) from_memory = nullptr;
    bool loaded = false;
    std::string why_not;  // when not loaded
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
        const char* failure = handle == nullptr ? dlerror() : nullptr;
        found.why_not = failure != nullptr ? failure : "it lacks a function";
        found.loaded = handle != nullptr &&
                       find(handle, "IMG_LoadSizedSVG_RW", found.load_sized_svg) &&
                       find(handle, "SDL_RWFromConstMem", found.from_memory);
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

namespace {

const char* const unreadable =
    "the drawing cannot be read: it is not a complete SVG or has no size";

// In the drawing process: draws and writes width, height and the RGB rows to `out`. Only the
// image library's drawing and plain writes: locks another thread held at the fork may never
// be released here.
[[noreturn]] void draw_and_send(const ImageLibrary& sdl, const std::vector<uint8_t>& bytes, int box,
                                int out) {
    SDL_RWops* source = sdl.from_memory(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* drawn = source != nullptr ? sdl.load_sized_svg(source, box, box) : nullptr;
    if (drawn == nullptr || drawn->format->BytesPerPixel != 4 || drawn->w > box + 1 ||
        drawn->h > box + 1) {
        _exit(2);
    }
    const int size[2] = {drawn->w, drawn->h};
    bool sent = ::write(out, size, sizeof size) == sizeof size;
    std::vector<uint8_t> row(static_cast<size_t>(drawn->w) * 3);
    for (int y = 0; sent && y < drawn->h; ++y) {
        const uint8_t* rgba =
            static_cast<const uint8_t*>(drawn->pixels) + static_cast<size_t>(drawn->pitch) * y;
        for (int x = 0; x < drawn->w; ++x) {
            std::memcpy(&row[3 * x], rgba + 4 * x, 3);
        }
        for (size_t written = 0; sent && written < row.size();) {
            const ssize_t now = ::write(out, row.data() + written, row.size() - written);
            sent = now > 0;
            written += now > 0 ? static_cast<size_t>(now) : 0;
        }
    }
    _exit(sent ? 0 : 3);
}

// The data memory this process has mapped (VmData), which a forked process starts with.
rlim_t data_in_use() {
    std::FILE* status = std::fopen("/proc/self/status", "r");
    unsigned long kilobytes = 0;
    char line[128];
    while (status != nullptr && std::fgets(line, sizeof line, status) != nullptr) {
        if (std::sscanf(line, "VmData: %lu kB", &kilobytes) == 1) {
            break;
        }
    }
    if (status != nullptr) {
        std::fclose(status);
    }
    return static_cast<rlim_t>(kilobytes) * 1024;
}

// Reads `size` bytes from the drawing process, giving up at `deadline` or when asked.
bool receive(int in, uint8_t* to, size_t size, const Decoding& decoding,
             std::chrono::steady_clock::time_point deadline) {
    size_t got = 0;
    while (got < size) {
        if (decoding.abandoned() || std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        pollfd ready{in, POLLIN, 0};
        if (::poll(&ready, 1, 100) <= 0) {
            continue;
        }
        const ssize_t now = ::read(in, to + got, size - got);
        if (now <= 0) {
            return false;
        }
        got += static_cast<size_t>(now);
    }
    return true;
}

}  // namespace

// A drawing's work grows with its shapes, which the drawing library neither bounds nor lets
// be stopped, so it draws in a process of its own, limited in time and memory: whatever the
// drawing holds, the game goes on.
bool decode_svg(Decoding& decoding) {
    const ImageLibrary& sdl = image_library();
    if (!sdl.loaded) {
        decoding.reason = "SVG drawings cannot be read: the SDL2_image library cannot be loaded (" +
                          sdl.why_not + ")";
        return false;
    }
    std::vector<uint8_t> bytes;
    if (!read_whole(decoding, decoding.request.limits.largest_svg_bytes, bytes)) {
        return false;
    }
    if (!has_size(bytes)) {
        decoding.reason = unreadable;
        return false;
    }
    // Drawn to fit a square on the picture's longer side, keeping its shape: wide or tall, it
    // has the detail the picture shows.
    const int box = std::clamp(decoding.request.width, 16, 4096);
    // What the drawing may take besides what it shares of this process at the fork.
    [[maybe_unused]] const rlim_t memory = data_in_use() + decoding.request.limits.working_memory;
    int channel[2];
    if (::pipe2(channel, O_CLOEXEC) != 0) {
        decoding.reason = std::string("it cannot be drawn: ") + std::strerror(errno);
        return false;
    }
    const pid_t drawing = ::fork();
    if (drawing == 0) {
        ::close(channel[0]);
        const rlim_t seconds = static_cast<rlim_t>(decoding.request.limits.svg_cpu_seconds);
        const rlimit cpu{seconds, seconds};
        ::setrlimit(RLIMIT_CPU, &cpu);
#ifndef VORLAN_SANITIZED
        // The sanitizers map their shadow memory as data, so only a plain build is held.
        const rlimit data{memory, memory};
        ::setrlimit(RLIMIT_DATA, &data);
#endif
        draw_and_send(sdl, bytes, box, channel[1]);
    }
    ::close(channel[1]);
    if (drawing < 0) {
        ::close(channel[0]);
        decoding.reason = std::string("it cannot be drawn: ") + std::strerror(errno);
        return false;
    }
    bytes = {};
    // The time limit is of the drawing's own work; a busy machine gets a little more.
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::seconds(4 * decoding.request.limits.svg_cpu_seconds);
    int size[2] = {0, 0};
    bool received =
        receive(channel[0], reinterpret_cast<uint8_t*>(size), sizeof size, decoding, deadline) &&
        size[0] > 0 && size[1] > 0 && size[0] <= box + 1 && size[1] <= box + 1;
    RgbImage& image = decoding.image;
    if (received) {
        image.width = size[0];
        image.height = size[1];
        image.rgb.resize(static_cast<size_t>(size[0]) * size[1] * 3);
        received = receive(channel[0], image.rgb.data(), image.rgb.size(), decoding, deadline);
    }
    ::close(channel[0]);
    if (!received) {
        ::kill(drawing, SIGKILL);
    }
    int status = 0;
    while (::waitpid(drawing, &status, 0) < 0 && errno == EINTR) {
    }
    if (received && WIFEXITED(status) && WEXITSTATUS(status) == 0) {
        return true;
    }
    if (decoding.abandoned()) {
        decoding.reason = given_up;
    } else if (WIFEXITED(status) && WEXITSTATUS(status) == 2) {
        // Its size was read, so the drawing itself failed: damaged, or short of memory.
        decoding.reason = "the drawing cannot be drawn: it is damaged or too large";
    } else if (WIFSIGNALED(status) && WTERMSIG(status) != SIGSEGV) {
        decoding.reason = "the drawing is too complex: drawing it takes too long";
    } else {
        decoding.reason = "the drawing is too complex: drawing it takes too much memory";
    }
    return false;
}

}  // namespace host::photo
