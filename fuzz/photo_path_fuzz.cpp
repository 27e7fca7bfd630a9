// Fuzzing the whole way of a photo: any bytes, stored as a photo file, are told apart by kind,
// decoded within their limits, converted and written as a picture file that must pass its own
// integrity test when read back, without a crash, a leak or undefined behaviour.
//
// The sanitizers' own memory counts against the fuzzer's limit, so the photo limits here are
// an eighth of the game's: the same code and the same checks, on smaller sizes. Photos of more
// than 4 megapixels are refused, as the inputs are small: their sizes are claims, and the
// costs of claims the game lets through are measured by scripts/measure-photos.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "game/photo_import.h"
#include "machine/files.h"
#include "picture/grf_reader.h"

namespace {

std::filesystem::path scratch;

host::PhotoLimits fuzz_limits() {
    host::PhotoLimits limits;
    limits.largest_pixels = 4'000'000;
    limits.working_memory /= 8;
    limits.largest_result_pixels /= 8;
    limits.largest_svg_bytes /= 8;
    return limits;
}

void store(const std::string& path, const uint8_t* data, size_t size) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr || (size > 0 && std::fwrite(data, 1, size, file) != size)) {
        std::abort();
    }
    std::fclose(file);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::string pattern = std::filesystem::exists("/dev/shm") ? "/dev/shm/vorlan-photo-XXXXXX"
                                                              : "/tmp/vorlan-photo-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) {
        std::abort();
    }
    scratch = pattern;
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(scratch, ignored);
    });
    // The image library keeps what it made for its first drawing for the program's life; made
    // here, it is not taken for a leak of the first input that draws.
    const std::string drawing =
        "<svg width=\"4\" height=\"4\"><rect width=\"4\" height=\"4\" fill=\"#C80000\"/></svg>";
    const std::string path = (scratch / "warm.svg").string();
    store(path, reinterpret_cast<const uint8_t*>(drawing.data()), drawing.size());
    host::RgbImage image;
    std::string error;
    host::load_photo(path.c_str(), {}, image, error);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const host::PhotoLimits limits = fuzz_limits();
    const std::string photo = (scratch / "photo").string();
    const std::string picture = (scratch / "FUZZ.GRF").string();
    store(photo, data, size);
    // A small picture area keeps every input quick; the conversion is the same at any size.
    PictureSettings settings;
    settings.width = 24;
    settings.height = 16;
    MadePicture made;
    std::string error;
    if (!picture_from_photo_file(photo, "FUZZ.GRF", settings, made, error, limits)) {
        // Refused in one line that names the file.
        if (error.rfind(photo + ": ", 0) != 0 || error.find('\n') != std::string::npos) {
            std::abort();
        }
        return 0;
    }
    store(picture, made.bytes.data(), made.bytes.size());
    machine::FileReader file;
    if (!file.open(picture.c_str())) {
        std::abort();
    }
    const GrfContents contents = read_grf_contents(file, "FUZZ.GRF");
    file.close();
    if (contents.integrity.mismatch_count != 0 || contents.seeds.empty()) {
        std::abort();
    }
    return 0;
}
