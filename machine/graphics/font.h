// The built-in 8 x 8 font: one byte a row, row 0 at the top, bit 7 the leftmost pixel.
#pragma once

#include <array>
#include <cstdint>

namespace machine {

using Glyph = std::array<uint8_t, 8>;

// The glyph of a character; characters without one are blank.
const Glyph& glyph(unsigned char character);

}  // namespace machine
