// Fitting a source picture to the picture area: the middle part of the source that has the
// area's shape on screen, resampled to the area's pixels.
#pragma once

#include "platform/image_file.h"

// `width` x `height` pixels of a screen whose 640 x 350 pixels are shown at 4:3.
platform::RgbImage fit_to_area(const platform::RgbImage& source, int width, int height);
