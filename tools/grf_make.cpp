// `vorlan-grf make`: a picture becomes a picture file. It is fitted to the picture area,
// reduced to EGA colours that suit it, cleaned into regions, outlined, and given one seed a
// region with a look for every kind of display.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>

#include "colour_reduction.h"
#include "display_colours.h"
#include "grf_tool.h"
#include "headless_screen.h"
#include "image_fit.h"
#include "picture/grf_writer.h"
#include "picture_regions.h"
#include "platform/image_file.h"

namespace {

// Names the game lists: up to 8 characters, a dot and up to 3 more.
bool fits_eight_three(const std::string& name) {
    size_t dot = name.find('.');
    size_t stem = dot == std::string::npos ? name.size() : dot;
    size_t extension = dot == std::string::npos ? 0 : name.size() - dot - 1;
    if (stem == 0 || stem > 8 || extension > 3) {
        return false;
    }
    return std::all_of(name.begin(), name.end(),
                       [](char c) {
                           return std::isalnum(static_cast<unsigned char>(c)) || c == '_' ||
                                  c == '-' || c == '.';
                       }) &&
           name.find('.', stem + 1) == std::string::npos;
}

// The chosen EGA values in palette entries 1 to 15, each where the standard palette has a
// similar colour, so that the picture still looks right on the 64 K EGA, which always shows
// the standard palette. Entry 0 is black: the outline.
std::array<uint8_t, 16> arrange_palette(const std::vector<uint8_t>& values,
                                        const std::array<uint32_t, 64>& ega) {
    std::array<uint8_t, 16> palette{};
    for (int entry = 0; entry < 16; ++entry) {
        palette[entry] = default_palette[entry];
    }
    palette[0] = 0;
    std::vector<std::vector<double>> cost;
    for (uint8_t value : values) {
        std::vector<double> row;
        for (int entry = 1; entry < 16; ++entry) {
            row.push_back(distance(lab_of(ega[value]), lab_of(ega[default_palette[entry]])));
        }
        cost.push_back(row);
    }
    std::vector<int> entry_of = cheapest_assignment(cost);
    for (size_t i = 0; i < values.size(); ++i) {
        palette[entry_of[i] + 1] = values[i];
    }
    return palette;
}

}  // namespace

int grf_make(const char* source, const char* out, const MakeOptions& options) {
    const std::string name = file_name_of(out);
    if (!fits_eight_three(name)) {
        return tool_error("'" + name +
                          "' is not a name the game lists: up to 8 letters or "
                          "digits, then .GRF");
    }
    platform::RgbImage image;
    std::string error;
    if (!platform::load_image(source, image, error)) {
        return tool_error(error);
    }
    if (image.width < 1 || image.height < 1) {
        return tool_error(std::string(source) + " has no pixels");
    }

    platform::RgbImage fitted = fit_to_area(image, options.width, options.height);
    const std::array<uint32_t, 64> ega = ega_colours();
    std::vector<uint8_t> values = choose_ega_values(fitted, ega, 15);
    std::array<uint8_t, 16> palette = arrange_palette(values, ega);
    std::array<uint32_t, 16> rgb;
    for (int entry = 0; entry < 16; ++entry) {
        rgb[entry] = ega[palette[entry]];
    }

    // Pixels go to the nearest chosen colour, named by its palette entry.
    std::vector<uint32_t> chosen_rgb;
    std::vector<uint8_t> entry_of_choice;
    for (int entry = 1; entry < 16; ++entry) {
        if (std::find(values.begin(), values.end(), palette[entry]) != values.end()) {
            chosen_rgb.push_back(rgb[entry]);
            entry_of_choice.push_back(static_cast<uint8_t>(entry));
        }
    }
    std::vector<uint8_t> nearest = map_to_nearest(fitted, chosen_rgb);
    LabelMap reduced{options.width, options.height, {}};
    reduced.labels.resize(nearest.size());
    for (size_t p = 0; p < nearest.size(); ++p) {
        reduced.labels[p] = entry_of_choice[nearest[p]];
    }

    // Busier pictures are simplified until their outline fits in a file.
    GrfPicture picture;
    std::vector<PlacedRegion> regions;
    LabelMap map;
    std::vector<uint8_t> bytes;
    bool encoded = false;
    for (int attempt = 0; attempt < 6 && !encoded; ++attempt) {
        CleanSettings settings;
        settings.smallest_region = 40 << attempt;
        settings.thinnest_part = 4 + attempt / 2;
        map = reduced;
        clean_labels(map, settings);
        regions = place_seeds(map, picture.outline, settings.smallest_region);
        picture.seeds.clear();
        for (const PlacedRegion& region : regions) {
            picture.seeds.push_back(FillSeed{region.x, region.y, region.label, 0, 0});
        }
        encoded = encode_grf(picture, name.c_str(), bytes, error);
    }
    if (!encoded) {
        return tool_error(std::string(source) + ": " + error);
    }

    std::array<double, 16> pixels{};
    for (const PlacedRegion& region : regions) {
        pixels[region.label] += region.pixels;
    }
    FourColourChoice four = choose_four_colour(rgb, pixels);
    std::array<uint8_t, 16> patterns = choose_patterns(rgb);
    for (FillSeed& seed : picture.seeds) {
        seed.four_colour_index = four.index_of[seed.colour];
        seed.pattern_index = patterns[seed.colour];
    }
    picture.palette = palette;
    picture.background_colour = 0;
    picture.four_colour_mode = four.mode;
    picture.four_colour_background = four.background;
    picture.label = options.label.empty() ? name.substr(0, name.find('.')) : options.label;
    if (!encode_grf(picture, name.c_str(), bytes, error)) {
        return tool_error(std::string(source) + ": " + error);
    }

    std::FILE* file = std::fopen(out, "wb");
    bool written =
        file != nullptr && std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    if (file != nullptr) {
        written = std::fclose(file) == 0 && written;
    }
    if (!written) {
        return tool_error(std::string("cannot write ") + out);
    }
    if (!options.quiet) {
        int colours = static_cast<int>(
            std::count_if(pixels.begin(), pixels.end(), [](double n) { return n > 0; }));
        std::printf("%s: %zu regions in %d colours, %zu bytes\n", out, regions.size(), colours,
                    bytes.size());
    }
    return 0;
}
