// How close the colours of a picture made from a photo come to the photo: the mean CIE76
// difference between the fitted photo and the picture as the V display shows it, against the
// floor of mapping each pixel to the nearest of the picture's own 16 colours. Photographs come
// from ImageMagick (skipped when it is missing) and from the tests' made-up scene.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <limits>
#include <string>

#include "game/display_setup.h"
#include "host/folder_files.h"
#include "host/headless/headless_backend.h"
#include "host/image_file.h"
#include "machine/graphics/graphics.h"
#include "machine/graphics/presentation.h"
#include "photo/colour_reduction.h"
#include "photo/photo_to_picture.h"
#include "picture/renderer.h"
#include "state/display_metrics.h"
#include "support/synthetic_photograph.h"

namespace {

namespace fs = std::filesystem;

// Both means are taken over the same fitted pixels, and the colour shown at each pixel is one of
// the 16 the floor picks from, so the floor can never exceed the picture's mean.
struct ColourQuality {
    double picture = 0;  // mean difference of the picture shown on V
    double floor = 0;    // mean difference of the nearest of its 16 colours
};

// Makes a picture from the photo with default settings, writes it to folder as QUALITY.GRF, draws
// it on the V display and compares the screen pixel by pixel with the fitted photo. On a failed
// make or write it returns false with error set and leaves quality as it was.
bool measure(const host::RgbImage& image, const fs::path& folder, ColourQuality& quality,
             std::string& error) {
    const PhotoPixels photo{image.width, image.height, 3, image.rgb.data(), 0};
    const PictureSettings settings;
    // The loop below reads the screen at this image's own coordinates, so its size sets how many
    // pixels are compared.
    const RgbPicture fitted = fit_to_area(photo, settings.width, settings.height, settings.fit);
    MadePicture made;
    const fs::path file = folder / "QUALITY.GRF";
    if (!photo_to_picture(photo, "QUALITY.GRF", settings, made, error) ||
        !host::write_whole_file(file.string(), made.bytes, false, error)) {
        return false;
    }
    host::HeadlessBackend backend;
    machine::set_backend(&backend);
    display.reset();
    std::string program = "vorlan", argument = "V";
    char* argv[] = {program.data(), argument.data(), nullptr};
    display_setup(2, argv);
    // The picture file is opened by its bare name, so the working directory is switched to folder
    // only for the draw and restored at once.
    const fs::path previous = fs::current_path();
    fs::current_path(folder);
    draw_picture("", "QUALITY.GRF", display.outline_colour, display.ink_colour, display.x_divisor,
                 static_cast<uint8_t>(display.y_divisor), display.colour_scheme);
    fs::current_path(previous);
    const machine::FrameView frame = machine::visual_frame();
    // The display's 16 colours are turned into Lab once here, so each pixel below costs only
    // distance sums.
    Lab palette[16];
    for (int entry = 0; entry < 16; ++entry) {
        palette[entry] = lab_of(frame.rgb[entry]);
    }
    double picture_sum = 0, floor_sum = 0;
    for (int y = 0; y < fitted.height; ++y) {
        for (int x = 0; x < fitted.width; ++x) {
            const uint8_t* p = &fitted.rgb[(static_cast<size_t>(y) * fitted.width + x) * 3];
            // Packs the channels as 0xRRGGBB; for example (255, 128, 0) becomes 0xFF8000.
            const Lab original = lab_of(static_cast<uint32_t>(p[0]) << 16 | p[1] << 8 | p[2]);
            const auto shown =
                static_cast<uint8_t>(getpixel(static_cast<int16_t>(x), static_cast<int16_t>(y)));
            // Masking with 15 keeps the index inside the 16-entry palette whatever getpixel
            // returns.
            picture_sum += distance(original, palette[shown & 15]);
            float nearest = std::numeric_limits<float>::max();
            // With 16 entries, each pixel costs 16 distances for the floor on top of the one for
            // the picture.
            for (const Lab& colour : palette) {
                nearest = std::min(nearest, distance(original, colour));
            }
            floor_sum += nearest;
        }
    }
    closegraph();
    machine::set_backend(nullptr);
    // Done in double so the pixel count and the sums divide without integer truncation.
    const double pixels = static_cast<double>(fitted.width) * fitted.height;
    quality.picture = picture_sum / pixels;
    quality.floor = floor_sum / pixels;
    return true;
}

// Each iteration measures afresh and only the last result is reported; a failure skips the
// benchmark and sets no counters.
void report(benchmark::State& state, const host::RgbImage& image, const fs::path& folder) {
    ColourQuality quality;
    std::string error;
    for (auto _ : state) {
        if (!measure(image, folder, quality, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
    }
    state.counters["mean_dE"] = quality.picture;
    state.counters["floor_dE"] = quality.floor;
    state.counters["ratio"] = quality.picture / quality.floor;
}

// A fixed name under the system temp folder, created if absent; each caller removes it when done.
fs::path scratch_folder() {
    const fs::path folder = fs::temp_directory_path() / "vorlan-colour-bench";
    fs::create_directories(folder);
    return folder;
}

void BM_ColourOfMadeUpScene(benchmark::State& state) {
    const fs::path folder = scratch_folder();
    report(state, synthetic_photograph(), folder);
    fs::remove_all(folder);
}
// One iteration, since each is a whole make, draw and comparison.
BENCHMARK(BM_ColourOfMadeUpScene)->Unit(benchmark::kMillisecond)->Iterations(1);

// ImageMagick's made-up photographs, by the arguments that make them.
void BM_ColourOfImageMagickPhoto(benchmark::State& state, const char* arguments) {
    // Runs through the shell, where a non-zero status from command -v means convert cannot be
    // found.
    if (std::system("command -v convert >/dev/null 2>&1") != 0) {
        state.SkipWithError("ImageMagick's convert is not installed");
        return;
    }
    const fs::path folder = scratch_folder();
    const fs::path photo = folder / "photo.png";
    // The photo path is single-quoted so a temp path with spaces stays one argument; the arguments
    // are left unquoted so the shell splits them into options.
    const std::string command =
        std::string("convert ") + arguments + " '" + photo.string() + "' >/dev/null 2>&1";
    host::RgbImage image;
    std::string error;
    // The photo is loaded only if convert succeeded; when convert fails, error is still empty and
    // the message ends after the colon.
    if (std::system(command.c_str()) != 0 ||
        !host::load_photo(photo.c_str(), host::PhotoRequest{}, image, error)) {
        state.SkipWithError(("cannot make the photograph: " + error).c_str());
    } else {
        report(state, image, folder);
    }
    // Reached on both paths, so the folder is removed whether or not the photo was measured.
    fs::remove_all(folder);
}
BENCHMARK_CAPTURE(BM_ColourOfImageMagickPhoto, plasma_landscape,
                  "-seed 7 -size 1600x1200 plasma:fractal -blur 0x2")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_ColourOfImageMagickPhoto, plasma_portrait,
                  "-seed 11 -size 1200x1600 plasma:green-blue -blur 0x1")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_ColourOfImageMagickPhoto, gradient_sunset,
                  "-size 1600x1000 gradient:orange-navy -seed 3 -attenuate 0.4 "
                  "+noise Gaussian")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
