// A camera's EXIF orientation: read from the APP1 block of a JPEG and applied to the decoded
// photo, so that a portrait photo stands upright as every viewer shows it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "host/image_file.h"

namespace host {

// The orientation (1 to 8) in an EXIF block that starts "Exif\0\0"; 1 when there is none or
// the block is not well formed.
int exif_orientation(const uint8_t* block, size_t size);

// Turns and mirrors `image` as `orientation` says, so that its first row is the top.
void apply_orientation(RgbImage& image, int orientation);

}  // namespace host
