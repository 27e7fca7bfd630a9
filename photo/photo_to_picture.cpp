// Making a picture file from a photo's pixels.
#include "photo/photo_to_picture.h"

#include <algorithm>
#include <array>

#include "photo/colour_reduction.h"
#include "photo/display_colours.h"
#include "photo/picture_name.h"
#include "photo/picture_regions.h"
#include "picture/grf_writer.h"

namespace {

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

// Large enough to stay a region of its own through the first cleanings and on the halved
// displays; a photo busy enough for the harshest cleanings may lose marks, and make then still
// lists the tiles that look alike.
constexpr int mark_width = 14, mark_height = 12;

void add_marks(const std::vector<DetailMark>& marks, const std::array<uint32_t, 16>& rgb,
               LabelMap& map) {
    for (const DetailMark& mark : marks) {
        // The area is at least 16 x 16, so a mark always fits inside the outline's border.
        const int left = std::clamp(mark.x - mark_width / 2, 1, map.width - mark_width - 1);
        const int top = std::clamp(mark.y - mark_height / 2, 1, map.height - mark_height - 1);
        // The colour farthest from what is there, of any palette entry but the outline's.
        const Lab under = lab_of(rgb[map.at(left + mark_width / 2, top + mark_height / 2)]);
        uint8_t farthest = 1;
        for (uint8_t entry = 2; entry < 16; ++entry) {
            if (distance(lab_of(rgb[entry]), under) > distance(lab_of(rgb[farthest]), under)) {
                farthest = entry;
            }
        }
        for (int y = top; y < top + mark_height; ++y) {
            for (int x = left; x < left + mark_width; ++x) {
                map.at(x, y) = farthest;
            }
        }
    }
}

}  // namespace

bool photo_to_picture(const PhotoPixels& photo, const std::string& name,
                      const PictureSettings& settings, MadePicture& made, std::string& error) {
    if (!is_picture_file_name(name)) {
        error = "'" + name +
                "' is not a name the game lists: up to 8 letters, digits, _ or -, then .GRF";
        return false;
    }
    if (photo.width < 1 || photo.height < 1 || photo.bytes == nullptr ||
        (photo.channels != 3 && photo.channels != 4)) {
        error = "the photo has no pixels";
        return false;
    }
    if (settings.width < 16 || settings.height < 16 || settings.width > 640 ||
        settings.height > 338) {
        error = "the picture area must be from 16x16 to 640x338";
        return false;
    }

    RgbPicture fitted = fit_to_area(photo, settings.width, settings.height, settings.fit);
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
    fitted = RgbPicture{};
    LabelMap reduced{settings.width, settings.height, {}};
    reduced.labels.resize(nearest.size());
    for (size_t p = 0; p < nearest.size(); ++p) {
        reduced.labels[p] = entry_of_choice[nearest[p]];
    }
    add_marks(settings.marks, rgb, reduced);

    // Busier pictures are simplified until their outline fits in a file.
    GrfPicture picture;
    std::vector<PlacedRegion> regions;
    LabelMap map;
    std::vector<uint8_t> bytes;
    bool encoded = false;
    for (int attempt = 0; attempt < 6 && !encoded; ++attempt) {
        CleanSettings clean;
        clean.smallest_region = 40 << attempt;
        clean.thinnest_part = 4 + attempt / 2;
        map = reduced;
        clean_labels(map, clean);
        regions = place_seeds(map, picture.outline, clean.smallest_region);
        picture.seeds.clear();
        for (const PlacedRegion& region : regions) {
            picture.seeds.push_back(FillSeed{region.x, region.y, region.label, 0, 0});
        }
        encoded = encode_grf(picture, name.c_str(), bytes, error);
    }
    if (!encoded) {
        return false;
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
    picture.label = settings.label.empty() ? name.substr(0, name.find('.')) : settings.label;
    if (!encode_grf(picture, name.c_str(), bytes, error)) {
        return false;
    }
    made.bytes = std::move(bytes);
    made.regions = static_cast<int>(regions.size());
    made.colours = static_cast<int>(
        std::count_if(pixels.begin(), pixels.end(), [](double n) { return n > 0; }));
    return true;
}
