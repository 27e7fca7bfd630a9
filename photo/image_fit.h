// Fitting a photo to the picture area: which part of it is kept and how it is resampled to
// the area's pixels.
#pragma once

#include "photo/photo_pixels.h"

// `cover` fills the area and crops what sticks out; `contain` shows the whole photo with
// black bands where it is narrower than the area.
enum class FitMode { cover, contain };

// Where the crop window sits along the axis that is cropped. `detail` chooses the window
// that keeps the most edges; north and south only move a crop of height, east and west one
// of width, and the centre is taken otherwise.
enum class Gravity { detail, north, centre, south, east, west };

struct FitSettings {
    FitMode fit = FitMode::cover;
    Gravity gravity = Gravity::detail;
};

// The part of the photo that is shown, in photo pixels.
struct CropWindow {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
};

// `area_width` x `area_height` pixels of a screen whose 640 x 350 pixels are shown at 4:3.
CropWindow choose_crop(const PhotoPixels& photo, int area_width, int area_height,
                       const FitSettings& settings);

// The photo fitted to the area: each pixel the average of what it covers when shrinking,
// interpolated when enlarging.
RgbPicture fit_to_area(const PhotoPixels& photo, int area_width, int area_height,
                       const FitSettings& settings = {});
