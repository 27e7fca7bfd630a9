// Reducing a picture to a few colours chosen from the EGA's 64.
#include "colour_reduction.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>

namespace {

// sRGB channel to linear light, with a straight segment near black.
float linear(int channel) {
    float c = static_cast<float>(channel) / 255.0f;
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

// Lab's cube-root curve, with a linear part for small values.
float lab_curve(float t) {
    return t > 0.008856f ? std::cbrt(t) : 7.787f * t + 16.0f / 116.0f;
}

struct Bin {
    double weight;
    Lab colour;
};

// Pixels grouped by colour at 5 bits a channel: the palette choice works on a few thousand
// bins rather than on every pixel.
std::vector<Bin> colour_bins(const RgbPicture& image) {
    // Sums of the real channel values, so each bin's colour is the mean of its pixels, not the
    // bin's corner.
    struct Sum {
        double count = 0, r = 0, g = 0, b = 0;
    };
    std::unordered_map<uint32_t, Sum> sums;
    // A trailing byte or two that make no whole pixel are ignored.
    for (size_t i = 0; i + 2 < image.rgb.size(); i += 3) {
        uint8_t r = image.rgb[i], g = image.rgb[i + 1], b = image.rgb[i + 2];
        // Key from the top 5 bits of each channel: (255, 0, 8) gives 31 << 10 | 0 << 5 | 1.
        Sum& sum = sums[static_cast<uint32_t>((r >> 3) << 10 | (g >> 3) << 5 | (b >> 3))];
        sum.count += 1;
        sum.r += r;
        sum.g += g;
        sum.b += b;
    }
    std::vector<Bin> bins;
    bins.reserve(sums.size());
    for (const auto& entry : sums) {
        const Sum& sum = entry.second;
        auto mean = [&sum](double total) {
            return static_cast<uint32_t>(std::lround(total / sum.count));
        };
        uint32_t rgb = mean(sum.r) << 16 | mean(sum.g) << 8 | mean(sum.b);
        bins.push_back(Bin{sum.count, lab_of(rgb)});
    }
    return bins;
}

}  // namespace

Lab lab_of(uint32_t rgb) {
    float r = linear(static_cast<int>(rgb >> 16 & 0xFF));
    float g = linear(static_cast<int>(rgb >> 8 & 0xFF));
    float b = linear(static_cast<int>(rgb & 0xFF));
    // X and Z are scaled so white comes out as 1 on each axis: (0.4124 + 0.3576 + 0.1805) /
    // 0.95047 is about 1.
    float x = (0.4124f * r + 0.3576f * g + 0.1805f * b) / 0.95047f;
    float y = 0.2126f * r + 0.7152f * g + 0.0722f * b;
    float z = (0.0193f * r + 0.1192f * g + 0.9505f * b) / 1.08883f;
    float fx = lab_curve(x), fy = lab_curve(y), fz = lab_curve(z);
    return Lab{116.0f * fy - 16.0f, 500.0f * (fx - fy), 200.0f * (fy - fz)};
}

// Plain Euclidean distance in Lab.
float distance(const Lab& x, const Lab& y) {
    float dl = x.l - y.l, da = x.a - y.a, db = x.b - y.b;
    return std::sqrt(dl * dl + da * da + db * db);
}

std::vector<uint8_t> choose_ega_values(const RgbPicture& image, const std::array<uint32_t, 64>& ega,
                                       int count) {
    std::vector<Bin> bins = colour_bins(image);
    const size_t n = bins.size();
    // Squared distances: large errors weigh more than many small ones.
    std::vector<float> cost(n * 64);
    for (int c = 0; c < 64; ++c) {
        Lab candidate = lab_of(ega[c]);
        for (size_t i = 0; i < n; ++i) {
            float d = distance(bins[i].colour, candidate);
            // Laid out bin by bin, 64 costs per bin: the cost of bin i against value c is at i *
            // 64 + c.
            cost[i * 64 + c] = static_cast<float>(bins[i].weight) * d * d;
        }
    }
    // Each bin adds the cost of its cheapest chosen value; with nothing chosen each bin adds the
    // float maximum.
    auto total = [&](const std::vector<uint8_t>& chosen) {
        double sum = 0;
        for (size_t i = 0; i < n; ++i) {
            float best = std::numeric_limits<float>::max();
            for (uint8_t c : chosen) {
                best = std::min(best, cost[i * 64 + c]);
            }
            sum += best;
        }
        return sum;
    };

    // Greedy: each step adds the value that lowers the total error most, as long as it is
    // the nearest colour of enough pixels to make regions of its own (edge blends are not).
    double pixels = 0;
    for (const Bin& bin : bins) {
        pixels += bin.weight;
    }
    // A picture of 100000 pixels needs 300 pixels to change their nearest value before a candidate
    // counts; the first pick is exempt.
    const double least_share = pixels * 0.003;
    std::vector<uint8_t> chosen;
    // The cheapest cost of each bin among values chosen so far, so judging a candidate takes one
    // pass over the bins.
    std::vector<float> best_so_far(n, std::numeric_limits<float>::max());
    while (static_cast<int>(chosen.size()) < count) {
        int best_value = -1;
        double best_total = std::numeric_limits<double>::max();
        for (int c = 0; c < 64; ++c) {
            if (std::find(chosen.begin(), chosen.end(), c) != chosen.end()) {
                continue;
            }
            double sum = 0, share = 0;
            for (size_t i = 0; i < n; ++i) {
                float with = cost[i * 64 + c];
                // Only bins that would get strictly cheaper count toward the candidate's share.
                if (with < best_so_far[i]) {
                    share += bins[i].weight;
                    sum += with;
                } else {
                    sum += best_so_far[i];
                }
            }
            if ((chosen.empty() || share >= least_share) && sum < best_total) {
                best_total = sum;
                best_value = c;
            }
        }
        // Also ends the loop once all 64 values are chosen, so fewer than `count` values can come
        // back.
        if (best_value < 0) {
            break;  // a picture of few colours keeps few
        }
        chosen.push_back(static_cast<uint8_t>(best_value));
        for (size_t i = 0; i < n; ++i) {
            best_so_far[i] = std::min(best_so_far[i], cost[i * 64 + best_value]);
        }
    }
    // ...then single swaps while any of them helps, each judged against the error of the
    // other values alone.
    double current = total(chosen);
    std::vector<float> without(n);
    // At most four passes, ending early after a pass without a swap.
    for (int pass = 0; pass < 4; ++pass) {
        bool improved = false;
        for (size_t slot = 0; slot < chosen.size(); ++slot) {
            // Each bin's cheapest cost among the other chosen values; with one value chosen this
            // is the float maximum everywhere.
            for (size_t i = 0; i < n; ++i) {
                float best = std::numeric_limits<float>::max();
                for (size_t other = 0; other < chosen.size(); ++other) {
                    if (other != slot) {
                        best = std::min(best, cost[i * 64 + chosen[other]]);
                    }
                }
                without[i] = best;
            }
            for (int c = 0; c < 64; ++c) {
                if (std::find(chosen.begin(), chosen.end(), c) != chosen.end()) {
                    continue;
                }
                double candidate = 0;
                for (size_t i = 0; i < n; ++i) {
                    candidate += std::min(without[i], cost[i * 64 + c]);
                }
                // A swap must lower the error by more than a millionth of it, so near-ties do not
                // swap.
                if (candidate + 1e-6 * current < current) {
                    current = candidate;
                    // The slot changes at once; later candidates are judged against the new error
                    // but the same `without`, so the slot ends with the best of them.
                    chosen[slot] = static_cast<uint8_t>(c);
                    improved = true;
                }
            }
        }
        if (!improved) {
            break;
        }
    }
    return chosen;
}

// Each exact colour is matched once and remembered; ties go to the earlier colour because the test
// is strict, and an empty list gives index 0 everywhere.
std::vector<uint8_t> map_to_nearest(const RgbPicture& image, const std::vector<uint32_t>& colours) {
    std::vector<Lab> targets;
    for (uint32_t rgb : colours) {
        targets.push_back(lab_of(rgb));
    }
    std::unordered_map<uint32_t, uint8_t> known;
    // One index per whole pixel.
    std::vector<uint8_t> indexes(image.rgb.size() / 3);
    for (size_t p = 0; p < indexes.size(); ++p) {
        uint32_t rgb = static_cast<uint32_t>(image.rgb[3 * p]) << 16 |
                       static_cast<uint32_t>(image.rgb[3 * p + 1]) << 8 | image.rgb[3 * p + 2];
        auto found = known.find(rgb);
        if (found != known.end()) {
            indexes[p] = found->second;
            continue;
        }
        Lab colour = lab_of(rgb);
        uint8_t best = 0;
        float best_distance = std::numeric_limits<float>::max();
        for (size_t t = 0; t < targets.size(); ++t) {
            float d = distance(colour, targets[t]);
            if (d < best_distance) {
                best_distance = d;
                best = static_cast<uint8_t>(t);
            }
        }
        known.emplace(rgb, best);
        indexes[p] = best;
    }
    return indexes;
}

// The result gives each row the column it is assigned to, no two rows sharing one; the column
// count is read from the first row.
std::vector<int> cheapest_assignment(const std::vector<std::vector<double>>& cost) {
    // The Hungarian method with potentials, rows 1..n against columns 1..m.
    const int n = static_cast<int>(cost.size());
    if (n == 0) {
        return {};
    }
    const int m = static_cast<int>(cost[0].size());
    const double infinity = std::numeric_limits<double>::max();
    std::vector<double> u(n + 1, 0), v(m + 1, 0);
    std::vector<int> p(m + 1, 0), way(m + 1, 0);
    for (int i = 1; i <= n; ++i) {
        // Column 0 is a virtual column holding the new row; p[j] is the row of column j counted
        // from 1, with 0 for free.
        p[0] = i;
        int j0 = 0;
        std::vector<double> minv(m + 1, infinity);
        std::vector<bool> used(m + 1, false);
        do {
            used[j0] = true;
            int i0 = p[j0], j1 = 0;
            double delta = infinity;
            for (int j = 1; j <= m; ++j) {
                if (!used[j]) {
                    // Reduced cost of row i0 in column j under the current potentials.
                    double current = cost[i0 - 1][j - 1] - u[i0] - v[j];
                    if (current < minv[j]) {
                        minv[j] = current;
                        way[j] = j0;
                    }
                    if (minv[j] < delta) {
                        delta = minv[j];
                        j1 = j;
                    }
                }
            }
            // Moving the potentials by delta keeps reduced costs of used columns at zero and
            // brings the cheapest free column within reach.
            for (int j = 0; j <= m; ++j) {
                if (used[j]) {
                    u[p[j]] += delta;
                    v[j] -= delta;
                } else {
                    minv[j] -= delta;
                }
            }
            j0 = j1;
        } while (p[j0] != 0);
        // Walks `way` back to column 0, moving each row one column along the path.
        do {
            int j1 = way[j0];
            p[j0] = p[j1];
            j0 = j1;
        } while (j0 != 0);
    }
    // A row no column took stays -1.
    std::vector<int> column_of(n, -1);
    for (int j = 1; j <= m; ++j) {
        if (p[j] != 0) {
            column_of[p[j] - 1] = j - 1;
        }
    }
    return column_of;
}
