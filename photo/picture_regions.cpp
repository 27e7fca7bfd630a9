// Cleaning a reduced picture into regions, outlining them and placing their seeds.
#include "picture_regions.h"

#include <algorithm>
#include <array>
#include <deque>
#include <limits>

namespace {

// The last picture row that 200-line displays draw, and the frame rows of the taller ones.
constexpr int last_halved_row = 336;
// Full-screen seed distances use rows 0 to 334 only, so row 334 counts as an edge there.
constexpr int hercules_frame_row = 335;

// The pixels left of, right of, above and below pixel `p` of a raster; -1 off the raster.
std::array<int32_t, 4> neighbours_of(int32_t p, int width, int height) {
    // Pixels are numbered row by row, p = y * width + x; the order is left, right, up, down.
    int x = p % width, y = p / width;
    return {x > 0 ? p - 1 : -1, x + 1 < width ? p + 1 : -1, y > 0 ? p - width : -1,
            y + 1 < height ? p + width : -1};
}

// Connected runs of equal values, side by side: a component number for every pixel.
struct Components {
    std::vector<int32_t> of;  // -1 where `member` is false
    // Pixel count of each component, indexed by component number; numbers follow the row-by-row
    // order in which each component is first met, so first holds its first pixel in that order.
    std::vector<int32_t> size;
    std::vector<int32_t> first;  // one pixel of each
};

template <class SameRegion>
Components connected(int width, int height, const std::vector<uint8_t>& member, SameRegion same) {
    Components result;
    result.of.assign(static_cast<size_t>(width) * height, -1);
    // An explicit stack rather than recursion, since one component can hold every pixel of the
    // raster. A pixel is numbered when pushed, so it is pushed once, and counted when popped.
    std::vector<int32_t> stack;
    for (int32_t start = 0; start < width * height; ++start) {
        if (!member[start] || result.of[start] >= 0) {
            continue;
        }
        auto id = static_cast<int32_t>(result.size.size());
        result.size.push_back(0);
        result.first.push_back(start);
        result.of[start] = id;
        stack.push_back(start);
        while (!stack.empty()) {
            int32_t p = stack.back();
            stack.pop_back();
            ++result.size[id];
            for (int32_t q : neighbours_of(p, width, height)) {
                // same compares neighbours only, so membership spreads through chains of pairs:
                // with the label test that is plain 4-connectivity of equal labels.
                if (q >= 0 && member[q] && result.of[q] < 0 && same(p, q)) {
                    result.of[q] = id;
                    stack.push_back(q);
                }
            }
        }
    }
    return result;
}

Components label_regions(const LabelMap& map) {
    std::vector<uint8_t> all(map.labels.size(), 1);
    return connected(map.width, map.height, all,
                     [&](int32_t p, int32_t q) { return map.labels[p] == map.labels[q]; });
}

// For each component, the other label it touches most; -1 when it touches none.
std::vector<int> best_neighbour_labels(const LabelMap& map, const Components& regions) {
    // One counter per label value for each component, 1 KiB each; every side between two different
    // labels counts once for each of its two components.
    std::vector<std::array<int32_t, 256>> touches(regions.size.size());
    for (auto& row : touches) {
        row.fill(0);
    }
    for (int y = 0; y < map.height; ++y) {
        for (int x = 0; x < map.width; ++x) {
            int32_t p = y * map.width + x;
            if (x + 1 < map.width && map.labels[p + 1] != map.labels[p]) {
                ++touches[regions.of[p]][map.labels[p + 1]];
                ++touches[regions.of[p + 1]][map.labels[p]];
            }
            if (y + 1 < map.height && map.labels[p + map.width] != map.labels[p]) {
                ++touches[regions.of[p]][map.labels[p + map.width]];
                ++touches[regions.of[p + map.width]][map.labels[p]];
            }
        }
    }
    std::vector<int> best(regions.size.size(), -1);
    for (size_t r = 0; r < touches.size(); ++r) {
        int32_t most = 0;
        for (int label = 0; label < 256; ++label) {
            // Strictly more, so the lowest label wins a tie, and a component with no differing
            // neighbour, such as one covering the whole map, keeps -1.
            if (touches[r][label] > most) {
                most = touches[r][label];
                best[r] = label;
            }
        }
    }
    return best;
}

void relabel(LabelMap& map, const Components& regions, const std::vector<bool>& chosen,
             const std::vector<int>& to) {
    for (size_t p = 0; p < map.labels.size(); ++p) {
        int32_t r = regions.of[p];
        // Targets come from the map as it was before this pass, and a -1 target leaves the
        // component as it is.
        if (chosen[r] && to[r] >= 0) {
            map.labels[p] = static_cast<uint8_t>(to[r]);
        }
    }
}

// The most common label of the 3 x 3 neighbourhood; a tie keeps the pixel's own.
void majority_filter(LabelMap& map) {
    // Results go to a copy, so every pixel is judged on the unfiltered map. Neighbours beyond the
    // edge are clamped to it, so a corner pixel counts itself four times.
    std::vector<uint8_t> result = map.labels;
    for (int y = 0; y < map.height; ++y) {
        for (int x = 0; x < map.width; ++x) {
            std::array<uint8_t, 9> seen{};
            std::array<uint8_t, 9> counts{};
            int kinds = 0;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    int nx = std::clamp(x + dx, 0, map.width - 1);
                    int ny = std::clamp(y + dy, 0, map.height - 1);
                    uint8_t label = map.at(nx, ny);
                    int k = 0;
                    while (k < kinds && seen[k] != label) {
                        ++k;
                    }
                    if (k == kinds) {
                        seen[kinds++] = label;
                    }
                    ++counts[k];
                }
            }
            uint8_t own = map.at(x, y);
            uint8_t best = own;
            int best_count = 0;
            // The pixel's own label always appears, since the centre is in the window; another
            // label must then appear strictly more often. With label 3 as own three times and
            // label 5 three times, 3 stays; with 5 four times, 5 wins.
            for (int k = 0; k < kinds; ++k) {
                if (seen[k] == own) {
                    best_count = std::max(best_count, static_cast<int>(counts[k]));
                }
            }
            for (int k = 0; k < kinds; ++k) {
                if (counts[k] > best_count) {
                    best_count = counts[k];
                    best = seen[k];
                }
            }
            result[static_cast<size_t>(y) * map.width + x] = best;
        }
    }
    map.labels = std::move(result);
}

void merge_small_regions(LabelMap& map, int smallest) {
    // A region merged into a small neighbour can still be small, so components are found again
    // each round; 12 rounds at most, fewer once none is small.
    for (int round = 0; round < 12; ++round) {
        Components regions = label_regions(map);
        std::vector<bool> small(regions.size.size());
        bool any = false;
        for (size_t r = 0; r < regions.size.size(); ++r) {
            small[r] = regions.size[r] < smallest;
            any = any || small[r];
        }
        if (!any) {
            return;
        }
        relabel(map, regions, small, best_neighbour_labels(map, regions));
    }
}

// Pixels that no square of `side` x `side` pixels of their own label covers belong to thin
// parts; each takes the label of the nearest pixel that is covered.
void remove_thin_parts(LabelMap& map, int side) {
    const int w = map.width, h = map.height;
    std::vector<uint8_t> square(static_cast<size_t>(w) * h, 0);
    // square marks the top-left corner of each side x side square of one label; each corner costs
    // side squared reads.
    for (int y = 0; y + side <= h; ++y) {
        for (int x = 0; x + side <= w; ++x) {
            uint8_t label = map.at(x, y);
            bool uniform = true;
            for (int dy = 0; dy < side && uniform; ++dy) {
                for (int dx = 0; dx < side && uniform; ++dx) {
                    uniform = map.at(x + dx, y + dy) == label;
                }
            }
            square[static_cast<size_t>(y) * w + x] = uniform;
        }
    }
    std::vector<uint8_t> covered(square.size(), 0);
    std::deque<int32_t> queue;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            bool any = false;
            // A pixel is covered when a uniform square whose corner lies up to side - 1 to its
            // left and above holds it. With side 4, a band 3 pixels wide has no such square and is
            // wholly uncovered.
            for (int dy = 0; dy < side && !any; ++dy) {
                for (int dx = 0; dx < side && !any; ++dx) {
                    int sx = x - dx, sy = y - dy;
                    any = sx >= 0 && sy >= 0 && square[static_cast<size_t>(sy) * w + sx];
                }
            }
            if (any) {
                covered[static_cast<size_t>(y) * w + x] = 1;
                queue.push_back(y * w + x);
            }
        }
    }
    if (queue.empty()) {
        return;  // all of it is thin: nothing to grow from
    }
    // Breadth-first growth from every covered pixel: each uncovered pixel takes the label of the
    // pixel that reaches it first, so it joins a nearby thick part by city-block steps, ties going
    // by queue order.
    while (!queue.empty()) {
        int32_t p = queue.front();
        queue.pop_front();
        for (int32_t q : neighbours_of(p, w, h)) {
            if (q >= 0 && !covered[q]) {
                covered[q] = 1;
                map.labels[q] = map.labels[p];
                queue.push_back(q);
            }
        }
    }
}

// City-block distance from each pixel to the nearest outline pixel or the raster's edge
// (a pixel on the edge is 0, like an outline pixel).
std::vector<int32_t> distance_to_outline(const std::vector<uint8_t>& outline, int w, int h) {
    std::vector<int32_t> distance(outline.size(), std::numeric_limits<int32_t>::max());
    std::deque<int32_t> queue;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            int32_t p = y * w + x;
            if (outline[p] || x == 0 || y == 0 || x == w - 1 || y == h - 1) {
                distance[p] = 0;
                queue.push_back(p);
            }
        }
    }
    while (!queue.empty()) {
        int32_t p = queue.front();
        queue.pop_front();
        for (int32_t q : neighbours_of(p, w, h)) {
            // All sources start at 0 and each step costs 1, so the first visit is final and the
            // test only skips pixels already reached.
            if (q >= 0 && distance[q] > distance[p] + 1) {
                distance[q] = distance[p] + 1;
                queue.push_back(q);
            }
        }
    }
    return distance;
}

// The outline as a display with divisors `dx` and `dy` shows it: a screen pixel is outline
// when any picture pixel that lands on it is; rows a display does not draw are left out.
std::vector<uint8_t> scaled_outline(const OutlineBitmap& outline, int dx, int dy, int rows, int& w,
                                    int& h) {
    // Sizes round up: 640 columns with dx 2 give 320, and 337 rows with dy 2 give 169.
    w = (outline.width + dx - 1) / dx;
    h = (rows + dy - 1) / dy;
    std::vector<uint8_t> scaled(static_cast<size_t>(w) * h, 0);
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < outline.width; ++x) {
            if (outline.at(x, y)) {
                scaled[static_cast<size_t>(y / dy) * w + x / dx] = 1;
            }
        }
    }
    return scaled;
}

}  // namespace

void clean_labels(LabelMap& map, const CleanSettings& settings) {
    // Two majority passes smooth speckle first; merging follows, then thin parts go, which can
    // leave new small pieces, so merging runs again.
    majority_filter(map);
    majority_filter(map);
    merge_small_regions(map, settings.smallest_region);
    remove_thin_parts(map, settings.thinnest_part);
    merge_small_regions(map, settings.smallest_region);
}

OutlineBitmap outline_between(const LabelMap& map) {
    OutlineBitmap outline(map.width, map.height);
    const int bottom = std::min(map.height - 1, last_halved_row);
    for (int y = 0; y < map.height; ++y) {
        for (int x = 0; x < map.width; ++x) {
            uint8_t label = map.at(x, y);
            // All rows from bottom down are outline: with height 338 that is rows 336 and 337,
            // with height 200 only row 199.
            bool edge = x == 0 || y == 0 || x == map.width - 1 || y >= bottom;
            // Only the right and lower neighbours are compared, so each border between two labels
            // is drawn one pixel thick on its upper or left side.
            bool boundary = (x + 1 < map.width && map.at(x + 1, y) != label) ||
                            (y + 1 < map.height && map.at(x, y + 1) != label);
            outline.at(x, y) = edge || boundary;
        }
    }
    return outline;
}

std::vector<PlacedRegion> place_seeds(LabelMap& map, OutlineBitmap& outline, int smallest_region) {
    const int w = map.width, h = map.height;
    // A fill must keep a third of the region size used in cleaning and at least 4 pixels: 40 gives
    // 13, 1280 gives 426.
    const int smallest_fill = std::max(4, smallest_region / 3);
    std::vector<PlacedRegion> placed;
    for (int round = 0;; ++round) {
        // The outline is redrawn from the map each round, since merges change it.
        outline = outline_between(map);
        std::vector<uint8_t> open(outline.pixels.size());
        for (size_t p = 0; p < open.size(); ++p) {
            open[p] = !outline.pixels[p];
        }
        // The predicate is always true, so fills are runs of open pixels bounded only by the
        // outline, across labels.
        Components fills = connected(w, h, open, [](int32_t, int32_t) { return true; });

        // Distances on the full screen (to the Hercules frame at most), on the halved one and
        // on the one of half height.
        const int full_rows = std::min(h, hercules_frame_row);
        std::vector<uint8_t> full(outline.pixels.begin(),
                                  outline.pixels.begin() + static_cast<size_t>(full_rows) * w);
        std::vector<int32_t> full_distance = distance_to_outline(full, w, full_rows);
        const int halved_rows = std::min(h, last_halved_row + 1);
        int hw = 0, hh = 0, vw = 0, vh = 0;
        std::vector<uint8_t> halved = scaled_outline(outline, 2, 2, halved_rows, hw, hh);
        std::vector<uint8_t> half_height = scaled_outline(outline, 1, 2, halved_rows, vw, vh);
        std::vector<int32_t> halved_distance = distance_to_outline(halved, hw, hh);
        std::vector<int32_t> half_height_distance = distance_to_outline(half_height, vw, vh);

        const size_t count = fills.size.size();
        std::vector<int32_t> best_score(count, -1);
        std::vector<int64_t> best_tie(count, 0);
        std::vector<int32_t> best_pixel(count, -1);
        std::vector<int64_t> sum_x(count, 0), sum_y(count, 0);
        for (int32_t p = 0; p < w * h; ++p) {
            if (fills.of[p] >= 0) {
                sum_x[fills.of[p]] += p % w;
                sum_y[fills.of[p]] += p / w;
            }
        }
        for (int32_t p = 0; p < w * h; ++p) {
            int32_t r = fills.of[p];
            int x = p % w, y = p / w;
            // Only rows that both the full screen and the halved screens show can take a seed.
            if (r < 0 || y >= full_rows || y >= halved_rows) {
                continue;
            }
            // The score is the distance to the nearest outline on the worst display; distances on
            // the halved and half-height screens are doubled into picture pixels.
            int32_t score = std::min({full_distance[p], 2 * halved_distance[(y / 2) * hw + x / 2],
                                      2 * half_height_distance[(y / 2) * vw + x]});
            int64_t cx = sum_x[r] / fills.size[r], cy = sum_y[r] / fills.size[r];
            // Among equal scores the pixel nearest the fill's mean position wins; the negated
            // squared distance makes larger better, and the mean is in whole pixels.
            int64_t tie = -((x - cx) * (x - cx) + (y - cy) * (y - cy));
            if (score > best_score[r] || (score == best_score[r] && tie > best_tie[r])) {
                best_score[r] = score;
                best_tie[r] = tie;
                best_pixel[r] = p;
            }
        }

        // A region too small to see, or with no point that stays off the outline on every
        // display, joins its neighbour; after a few rounds what is left becomes outline.
        std::vector<bool> failed(count);
        bool any_failed = false;
        for (size_t r = 0; r < count; ++r) {
            // A score under 2 means every candidate lies next to an outline on some display, and
            // -1 means the fill had no candidate row at all.
            failed[r] = fills.size[r] < smallest_fill || best_score[r] < 2;
            any_failed = any_failed || failed[r];
        }
        // Through round 5, each label region holding a failed fill takes the label it touches most
        // and the whole search starts again; from round 6 failures are kept and closed off below.
        if (any_failed && round < 6) {
            Components regions = label_regions(map);
            std::vector<bool> chosen(regions.size.size(), false);
            for (int32_t p = 0; p < w * h; ++p) {
                if (fills.of[p] >= 0 && failed[fills.of[p]]) {
                    chosen[regions.of[p]] = true;
                }
            }
            relabel(map, regions, chosen, best_neighbour_labels(map, regions));
            continue;
        }
        placed.clear();
        for (size_t r = 0; r < count; ++r) {
            if (failed[r]) {
                for (int32_t p = 0; p < w * h; ++p) {
                    if (fills.of[p] == static_cast<int32_t>(r)) {
                        // A failed fill is painted into the outline, so no open area is left
                        // without a seed.
                        outline.pixels[p] = 1;
                    }
                }
                continue;
            }
            int32_t p = best_pixel[r];
            // Each seed records its pixel, the label there and the fill's pixel count, which
            // photo_to_picture adds up per label.
            placed.push_back(PlacedRegion{static_cast<int16_t>(p % w), static_cast<int16_t>(p / w),
                                          map.labels[p], fills.size[r]});
        }
        return placed;
    }
}
