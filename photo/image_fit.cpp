// Fitting a photo to the picture area.
#include "photo/image_fit.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// The area's shape in square units: screen pixels are 4/640 wide and 3/350 tall.
double area_shape(int area_width, int area_height) {
    // A 640 x 350 area gives exactly 4/3, and the default 640 x 338 area gives 4 / (338 * 3 /
    // 350), about 1.381; callers compare this with the photo's width over height, which treats
    // photo pixels as square.
    return (area_width * 4.0 / 640.0) / (area_height * 3.0 / 350.0);
}

// Green counts twice, so values run from 0 to 1020; only differences between neighbours are ever
// used.
int brightness(const uint8_t* pixel) {
    return pixel[0] + 2 * pixel[1] + pixel[2];
}

// How much edge each line across the cropped axis holds: rows when `rows`, else columns.
// Lines are sampled at about 256 points, which is plenty to tell busy from plain.
std::vector<double> edge_energy(const PhotoPixels& photo, bool rows) {
    const int lines = rows ? photo.height : photo.width;
    const int length = rows ? photo.width : photo.height;
    const int step = std::max(1, length / 256);
    std::vector<double> energy(static_cast<size_t>(lines), 0.0);
    // The last line has no next line to compare with and keeps an energy of 0; stopping one short
    // also keeps the x + 1 and y + 1 reads inside the photo.
    for (int line = 0; line + 1 < lines; ++line) {
        double sum = 0;
        for (int along = 0; along + 1 < length; along += step) {
            int x = rows ? along : line, y = rows ? line : along;
            int here = brightness(photo.pixel(x, y));
            int next_line = brightness(rows ? photo.pixel(x, y + 1) : photo.pixel(x + 1, y));
            int next_along = brightness(rows ? photo.pixel(x + 1, y) : photo.pixel(x, y + 1));
            sum += std::abs(here - next_line) + std::abs(here - next_along);
        }
        energy[static_cast<size_t>(line)] = sum;
    }
    return energy;
}

// Where along [0, slack] the window of `window` lines holds the most edge, as a share of
// the slack. The centre wins unless another place is clearly busier.
double busiest_window(const std::vector<double>& energy, int window) {
    const int lines = static_cast<int>(energy.size());
    window = std::clamp(window, 1, lines);
    const int last_start = lines - window;
    // When the window covers every line there is no slack to move in, so the centre share is
    // returned.
    if (last_start <= 0) {
        return 0.5;
    }
    // Prefix sums make each window's total two lookups, so trying every start is one pass over the
    // lines.
    std::vector<double> prefix(energy.size() + 1, 0.0);
    for (size_t i = 0; i < energy.size(); ++i) {
        prefix[i + 1] = prefix[i] + energy[i];
    }
    auto window_sum = [&](int start) { return prefix[start + window] - prefix[start]; };
    int best = 0;
    for (int start = 1; start <= last_start; ++start) {
        if (window_sum(start) > window_sum(best)) {
            best = start;
        }
    }
    const int centre = last_start / 2;
    // The best window must beat the centred one by more than 5%: with last_start 400 and a centre
    // total of 1000, a window at start 100 totalling 1040 still gives 0.5, while one totalling
    // 1060 gives 100 / 400 = 0.25.
    if (window_sum(best) <= window_sum(centre) * 1.05) {
        return 0.5;
    }
    return static_cast<double>(best) / last_start;
}

// Source pixels and their weights for each output pixel along one axis.
struct Taps {
    // first holds count + 1 offsets, so the taps of output i are the entries from first[i] up to
    // first[i + 1]; source and weight run in parallel.
    std::vector<int> first;  // index into source/weight of each output's first tap
    std::vector<int> source;
    std::vector<float> weight;
};

// Output pixels [0, count) cover [origin, origin + extent) of a source axis of `size` pixels.
Taps taps_for(double origin, double extent, int count, int size) {
    Taps taps;
    const double step = extent / count;
    for (int out = 0; out < count; ++out) {
        taps.first.push_back(static_cast<int>(taps.source.size()));
        const double start = origin + out * step;
        if (step >= 1) {
            // The average of what the pixel covers.
            const double end = start + step;
            // Each source pixel is weighted by the share of the output pixel it covers, so the
            // weights add up to 1: with step 1.5625, output 1 spans 1.5625 to 3.125 and takes
            // pixel 1 at 0.28, pixel 2 at 0.64 and pixel 3 at 0.08. The clamp holds a span that
            // rounds past the last pixel to the edge.
            for (int j = static_cast<int>(std::floor(start)); j < end; ++j) {
                double covered = std::min<double>(j + 1, end) - std::max<double>(j, start);
                if (covered > 0) {
                    taps.source.push_back(std::clamp(j, 0, size - 1));
                    taps.weight.push_back(static_cast<float>(covered / step));
                }
            }
        } else {
            // Enlarging: between the two nearest pixel centres.
            double centre = std::clamp(start + step / 2 - 0.5, 0.0, size - 1.0);
            // centre is in source coordinates where pixel j's centre is j; with step 0.5 output 3
            // has centre 1.25 and mixes pixel 1 at 0.75 with pixel 2 at 0.25. At the clamped ends
            // t is 0, so the second tap, held to size - 1, adds nothing.
            int j = static_cast<int>(centre);
            float t = static_cast<float>(centre - j);
            taps.source.push_back(j);
            taps.weight.push_back(1 - t);
            taps.source.push_back(std::min(j + 1, size - 1));
            taps.weight.push_back(t);
        }
    }
    taps.first.push_back(static_cast<int>(taps.source.size()));
    return taps;
}

}  // namespace

CropWindow choose_crop(const PhotoPixels& photo, int area_width, int area_height,
                       const FitSettings& settings) {
    CropWindow crop{0, 0, static_cast<double>(photo.width), static_cast<double>(photo.height)};
    if (settings.fit == FitMode::contain) {
        return crop;
    }
    const double shape = area_shape(area_width, area_height);
    // Only one axis is trimmed: a 4000 x 3000 photo (1.333) in the 640 x 338 area (1.381) is the
    // narrower one, so its height becomes 4000 / 1.381, about 2897, leaving 103 rows of slack.
    const bool crop_width = crop.width / crop.height > shape;
    if (crop_width) {
        crop.width = crop.height * shape;
    } else {
        crop.height = crop.width / shape;
    }
    double share = 0.5;
    switch (settings.gravity) {
        case Gravity::detail: {
            const int window = static_cast<int>(std::lround(crop_width ? crop.width : crop.height));
            // Cropping width compares columns, cropping height compares rows; the window is the
            // kept length in photo pixels, so the energy's last_start matches the slack below up
            // to rounding.
            share = busiest_window(edge_energy(photo, !crop_width), window);
            break;
        }
        case Gravity::north:
            share = crop_width ? 0.5 : 0.0;
            break;
        case Gravity::south:
            share = crop_width ? 0.5 : 1.0;
            break;
        case Gravity::west:
            share = crop_width ? 0.0 : 0.5;
            break;
        case Gravity::east:
            share = crop_width ? 1.0 : 0.5;
            break;
        case Gravity::centre:
            break;
    }
    // One share serves both axes: the uncropped axis has no slack, so its offset stays 0 whatever
    // the share.
    crop.left = (photo.width - crop.width) * share;
    crop.top = (photo.height - crop.height) * share;
    return crop;
}

RgbPicture fit_to_area(const PhotoPixels& photo, int area_width, int area_height,
                       const FitSettings& settings) {
    RgbPicture fitted;
    fitted.width = area_width;
    fitted.height = area_height;
    // Zero-filled, so with contain the bands outside the kept part stay black.
    fitted.rgb.assign(static_cast<size_t>(area_width) * area_height * 3, 0);
    const CropWindow crop = choose_crop(photo, area_width, area_height, settings);

    // Where the kept part lands: the whole area, or a band of it when the photo is contained.
    int out_left = 0, out_top = 0, out_width = area_width, out_height = area_height;
    if (settings.fit == FitMode::contain) {
        const double shape = area_shape(area_width, area_height);
        const double photo_shape = static_cast<double>(photo.width) / photo.height;
        // The band keeps the photo's shape in display units: a 4000 x 2000 photo (2.0) in 640 x
        // 338 gets 338 * 1.381 / 2, about 233 rows, starting at row 52; at least one row or column
        // is kept.
        if (photo_shape > shape) {
            out_height =
                std::max(1, static_cast<int>(std::lround(area_height * shape / photo_shape)));
            out_top = (area_height - out_height) / 2;
        } else {
            out_width =
                std::max(1, static_cast<int>(std::lround(area_width * photo_shape / shape)));
            out_left = (area_width - out_width) / 2;
        }
    }

    const Taps across = taps_for(crop.left, crop.width, out_width, photo.width);
    const Taps down = taps_for(crop.top, crop.height, out_height, photo.height);
    // Byte offsets of each horizontal tap, so the inner loop adds instead of multiplying; only the
    // first three bytes of a pixel are read, which skips alpha.
    std::vector<int> byte_offset(across.source.size());
    for (size_t i = 0; i < across.source.size(); ++i) {
        byte_offset[i] = across.source[i] * photo.channels;
    }
    std::vector<float> sum(static_cast<size_t>(out_width) * 3);
    // Separable filtering: each output row adds up its source rows, each first filtered across
    // with the horizontal taps, into one row of float totals.
    for (int y = 0; y < out_height; ++y) {
        std::fill(sum.begin(), sum.end(), 0.0f);
        for (int ty = down.first[y]; ty < down.first[y + 1]; ++ty) {
            const uint8_t* source_row = photo.pixel(0, down.source[ty]);
            const float row_weight = down.weight[ty];
            for (int x = 0; x < out_width; ++x) {
                float r = 0, g = 0, b = 0;
                for (int tx = across.first[x]; tx < across.first[x + 1]; ++tx) {
                    const uint8_t* pixel = source_row + byte_offset[tx];
                    const float w = across.weight[tx];
                    r += w * pixel[0];
                    g += w * pixel[1];
                    b += w * pixel[2];
                }
                sum[x * 3] += row_weight * r;
                sum[x * 3 + 1] += row_weight * g;
                sum[x * 3 + 2] += row_weight * b;
            }
        }
        uint8_t* out = &fitted.rgb[(static_cast<size_t>(y + out_top) * area_width + out_left) * 3];
        for (size_t i = 0; i < sum.size(); ++i) {
            // Rounded and clamped, since float weights that add up to about 1 can push a total
            // slightly past 255.
            out[i] = static_cast<uint8_t>(std::clamp(std::lround(sum[i]), 0L, 255L));
        }
    }
    return fitted;
}
