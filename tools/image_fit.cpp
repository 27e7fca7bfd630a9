// Fitting a source picture to the picture area.
#include "image_fit.h"

#include <algorithm>
#include <cmath>

namespace {

// Bilinear sample of channel `c` at (x, y) in source pixel units (pixel centres at +0.5).
double sample(const platform::RgbImage& image, double x, double y, int c) {
    double fx = std::clamp(x - 0.5, 0.0, static_cast<double>(image.width - 1));
    double fy = std::clamp(y - 0.5, 0.0, static_cast<double>(image.height - 1));
    int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
    int x1 = std::min(x0 + 1, image.width - 1), y1 = std::min(y0 + 1, image.height - 1);
    double tx = fx - x0, ty = fy - y0;
    auto at = [&](int px, int py) {
        return static_cast<double>(image.rgb[(static_cast<size_t>(py) * image.width + px) * 3 + c]);
    };
    double top = at(x0, y0) * (1 - tx) + at(x1, y0) * tx;
    double bottom = at(x0, y1) * (1 - tx) + at(x1, y1) * tx;
    return top * (1 - ty) + bottom * ty;
}

}  // namespace

platform::RgbImage fit_to_area(const platform::RgbImage& source, int width, int height) {
    // The area's shape in square units: screen pixels are 4/640 wide and 3/350 tall.
    const double area_shape = (width * 4.0 / 640.0) / (height * 3.0 / 350.0);
    double crop_width = source.width, crop_height = source.height;
    if (crop_width / crop_height > area_shape) {
        crop_width = crop_height * area_shape;
    } else {
        crop_height = crop_width / area_shape;
    }
    const double left = (source.width - crop_width) / 2, top = (source.height - crop_height) / 2;
    const double step_x = crop_width / width, step_y = crop_height / height;
    // Enough samples a pixel to average what it covers when shrinking.
    const int samples = std::clamp(static_cast<int>(std::ceil(std::max(step_x, step_y))), 1, 6);

    platform::RgbImage fitted;
    fitted.width = width;
    fitted.height = height;
    fitted.rgb.resize(static_cast<size_t>(width) * height * 3);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            for (int c = 0; c < 3; ++c) {
                double sum = 0;
                for (int sy = 0; sy < samples; ++sy) {
                    for (int sx = 0; sx < samples; ++sx) {
                        double px = left + (x + (sx + 0.5) / samples) * step_x;
                        double py = top + (y + (sy + 0.5) / samples) * step_y;
                        sum += sample(source, px, py, c);
                    }
                }
                fitted.rgb[(static_cast<size_t>(y) * width + x) * 3 + c] =
                    static_cast<uint8_t>(std::lround(sum / (samples * samples)));
            }
        }
    }
    return fitted;
}
