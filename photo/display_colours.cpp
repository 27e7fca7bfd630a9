// Choosing how a picture's colours look on four-colour and two-colour displays.
#include "display_colours.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "colour_reduction.h"
#include "machine/graphics/colour_tables.h"
#include "picture/grf_format.h"

namespace {

// Share of set bits of each fill pattern.
constexpr double pattern_density[6] = {0.0, 0.125, 0.5, 0.5, 0.5, 1.0};

uint32_t mix(uint32_t ink, uint32_t paper, double share) {
    uint32_t result = 0;
    for (int shift : {16, 8, 0}) {
        double a = ink >> shift & 0xFF, b = paper >> shift & 0xFF;
        result |= static_cast<uint32_t>(std::lround(a * share + b * (1 - share))) << shift;
    }
    return result;
}

// With four colours the question is which ink a colour belongs to rather than how bright it
// is: plain weighted RGB distance puts a blue sky with cyan, where a perceptual distance
// prefers a grey of the same lightness.
double four_colour_distance(uint32_t x, uint32_t y) {
    const double weights[3] = {2, 4, 3};
    double sum = 0;
    for (int c = 0; c < 3; ++c) {
        double d = static_cast<double>(x >> (16 - 8 * c) & 0xFF) -
                   static_cast<double>(y >> (16 - 8 * c) & 0xFF);
        sum += weights[c] * d * d;
    }
    return std::sqrt(sum);
}

// What a look shared by two colours costs, in the units of four_colour_distance.
constexpr double shared_look_price = 60;

// Black, blue or dark grey only: entry 0 is also the outline colour and the gaps in every
// pattern, and outlines must stand out against every ink.
constexpr uint8_t background_candidates[] = {0, 1, 8};

}  // namespace

std::array<uint32_t, 64> ega_colours() {
    std::array<uint32_t, 64> colours{};
    for (int value = 0; value < 64; ++value) {
        colours[value] = machine::ega_rgb(static_cast<uint8_t>(value));
    }
    return colours;
}

std::array<uint32_t, 4> four_colour_colours(uint8_t mode, uint8_t background) {
    const std::array<uint8_t, 3>& inks = machine::cga_palettes[mode & 3];
    return {machine::usual_colours[background & 15], machine::usual_colours[inks[0]],
            machine::usual_colours[inks[1]], machine::usual_colours[inks[2]]};
}

FourColourChoice choose_four_colour(const std::array<uint32_t, 16>& rgb,
                                    const std::array<double, 16>& pixels) {
    std::vector<int> used;
    for (int entry = 1; entry < 16; ++entry) {
        if (pixels[entry] > 0) {
            used.push_back(entry);
        }
    }
    FourColourChoice best;
    double best_cost = -1;
    for (uint8_t mode = 0; mode < 4; ++mode) {
        for (uint8_t background : background_candidates) {
            std::array<uint32_t, 4> screen = four_colour_colours(mode, background);
            std::array<uint32_t, 16> shown;
            for (int index = 0; index < 16; ++index) {
                double share = pattern_density[four_colour_pattern[index]];
                shown[index] = mix(screen[four_colour_ink[index]], screen[0], share);
            }
            // Each colour of the picture gets a look of its own where that costs little; a
            // look can serve two colours at a price. Big areas count a little more: a small
            // parrot matters as much as the sky behind it.
            std::vector<std::vector<double>> cost;
            for (int entry : used) {
                std::vector<double> row;
                for (int copy = 0; copy < 2; ++copy) {
                    for (int index = 0; index < 16; ++index) {
                        double d = four_colour_distance(rgb[entry], shown[index]);
                        row.push_back(std::pow(pixels[entry], 0.25) *
                                      (d + copy * shared_look_price));
                    }
                }
                cost.push_back(row);
            }
            std::vector<int> assignment = cheapest_assignment(cost);
            double total = 0;
            for (size_t i = 0; i < used.size(); ++i) {
                total += cost[i][assignment[i]];
                assignment[i] %= 16;
            }
            if (best_cost < 0 || total < best_cost) {
                best_cost = total;
                best.mode = mode;
                best.background = background;
                best.index_of.fill(0);
                for (size_t i = 0; i < used.size(); ++i) {
                    best.index_of[used[i]] = static_cast<uint8_t>(assignment[i]);
                }
            }
        }
    }
    return best;
}

std::array<uint8_t, 16> choose_patterns(const std::array<uint32_t, 16>& rgb) {
    std::array<uint8_t, 16> patterns{};
    for (int entry = 0; entry < 16; ++entry) {
        Lab colour = lab_of(rgb[entry]);
        if (colour.l < 18) {
            patterns[entry] = 0;
        } else if (colour.l < 40) {
            patterns[entry] = 1;
        } else if (colour.l >= 82) {
            patterns[entry] = 5;
        } else {
            double chroma = std::hypot(colour.a, colour.b);
            double hue = std::atan2(colour.b, colour.a) * 180.0 / std::numbers::pi;  // -180..180
            if (chroma < 15) {
                patterns[entry] = 4;  // greys: the finest texture
            } else if (hue >= -20 && hue < 100) {
                patterns[entry] = 3;  // reds, oranges, yellows, browns: coarse squares
            } else if (hue >= 100 && hue < 200) {
                patterns[entry] = 2;  // greens: small squares
            } else {
                patterns[entry] = 4;  // blues and purples
            }
        }
    }
    return patterns;
}
