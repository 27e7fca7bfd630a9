// Fuzzing the picture reader and renderer: any bytes, stored as a picture file, are decoded
// and drawn without a crash, a leak or undefined behaviour. VORLAN_FUZZ_DISPLAY names the
// display to draw on (E when unset), so that one run can be made for each.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "game/display_setup.h"
#include "host/headless/headless_backend.h"
#include "machine/files.h"
#include "machine/graphics/graphics.h"
#include "picture/grf_reader.h"
#include "picture/renderer.h"
#include "state/display_metrics.h"

namespace {

host::HeadlessBackend* backend = nullptr;
std::filesystem::path scratch, starting_directory;

// The scratch directory is current only while an input runs, so that the fuzzer's own
// directories are still found where the command line said.
struct InScratch {
    InScratch() { std::filesystem::current_path(scratch); }
    ~InScratch() { std::filesystem::current_path(starting_directory); }
};

void store(const uint8_t* data, size_t size) {
    std::FILE* file = std::fopen("FUZZ.GRF", "wb");
    if (file == nullptr) {
        std::abort();
    }
    if (size > 0 && std::fwrite(data, 1, size, file) != size) {
        std::abort();
    }
    std::fclose(file);
}

void open_display(char letter) {
    display.reset();
    std::string program = "vorlan", argument(1, letter);
    char* argv[] = {program.data(), argument.data(), nullptr};
    display_setup(2, argv);
    // A small picture area keeps every input quick: the frame bounds the fills, and outside it
    // the cleared page is all border colour, where a fill does nothing.
    display.screen_max_x = 127;
    display.screen_max_y = 95;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // A directory of its own, in memory where there is such a place.
    std::string pattern = std::filesystem::exists("/dev/shm") ? "/dev/shm/vorlan-fuzz-XXXXXX"
                                                              : "/tmp/vorlan-fuzz-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) {
        std::abort();
    }
    scratch = pattern;
    starting_directory = std::filesystem::current_path();
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(scratch, ignored);
    });
    backend = new host::HeadlessBackend;
    machine::set_backend(backend);
    const char* letter = std::getenv("VORLAN_FUZZ_DISPLAY");
    open_display(letter != nullptr && letter[0] != '\0' ? letter[0] : 'E');
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    InScratch in_scratch;
    store(data, size);

    // The reader alone, as the check command uses it.
    machine::FileReader file;
    if (!file.open("FUZZ.GRF")) {
        std::abort();
    }
    const GrfContents contents = read_grf_contents(file, "FUZZ.GRF");
    file.close();

    // The renderer, on a page cleared of the last input's picture.
    cleardevice();
    PictureOutcome outcome = render_picture(
        "FUZZ", "FUZZ.GRF", display.outline_colour, display.ink_colour, display.x_divisor,
        static_cast<uint8_t>(display.y_divisor), display.colour_scheme);
    // Both read the same file the same way, so they must agree on the verdict.
    if (!outcome.opened || outcome.mismatch_count != contents.integrity.mismatch_count) {
        std::abort();
    }
    return 0;
}
