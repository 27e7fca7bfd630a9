// The window's pixels, made on the CPU from the visual page: each screen pixel blown up by whole
// numbers with nearest sampling, then smoothly down to the window, so that every row keeps the
// same height and stays sharp. Only window rows whose page rows changed are made again.
#include "host/sdl/window_image.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace host {
namespace {

// Opaque black: every pixel this code writes carries alpha 0xFF, and rows or columns outside the
// screen are filled with it.
constexpr uint32_t black = 0xFF000000u;

// Two channels at a time: red and blue in one word, green in another, none of them overflows.
uint32_t blend(uint32_t a, uint32_t b, uint32_t weight) {
    // Since keep + weight is 256, the result is a weighted mean: weight 64 gives three parts `a`
    // to one part `b`, and equal inputs come back unchanged; the masks after the shift drop
    // fraction bits that fall between channels.
    uint32_t keep = 256 - weight;
    uint32_t red_blue = ((a & 0xFF00FFu) * keep + (b & 0xFF00FFu) * weight) >> 8;
    uint32_t green = ((a & 0x00FF00u) * keep + (b & 0x00FF00u) * weight) >> 8;
    return black | (red_blue & 0xFF00FFu) | (green & 0x00FF00u);
}

}  // namespace

// Returns `target` taps; a `target` of zero or less gives none, and an empty `source` leaves every
// tap zeroed (pixel 0, no blend).
std::vector<AxisTap> axis_taps(int source, int target) {
    std::vector<AxisTap> taps(static_cast<size_t>(std::max(target, 0)));
    if (source <= 0 || target <= 0) {
        return taps;
    }
    // The whole-number blow-up is at least as large as the target, so the smooth step only ever
    // shrinks and blends at most two neighbours: those of a sample point between texel centres.
    int factor = std::max(1, (target + source - 1) / source);
    int64_t blown_up = static_cast<int64_t>(source) * factor;
    for (int i = 0; i < target; ++i) {
        // The centre of window pixel `i` in blown-up texel coordinates: with 1280 texels over 1000
        // pixels, pixel 0 lands at 0.14, between texels 0 and 1, with weight 36.
        double at = (i + 0.5) * static_cast<double>(blown_up) / target - 0.5;
        double below = std::floor(at);
        auto weight = static_cast<uint32_t>(std::lround((at - below) * 256));
        auto texel = static_cast<int64_t>(below);
        // Near the edges the sample point can fall before texel 0 or past the last texel, so both
        // neighbours are held inside the row.
        int64_t first = std::clamp<int64_t>(texel, 0, blown_up - 1);
        int64_t second = std::clamp<int64_t>(texel + 1, 0, blown_up - 1);
        // A fraction that rounds up to a whole 256 means the second texel alone gives the colour.
        if (weight >= 256) {
            first = second;
        }
        AxisTap& tap = taps[static_cast<size_t>(i)];
        tap.first = static_cast<int>(first / factor);
        tap.second = static_cast<int>(second / factor);
        // Texels 0 and 1 with factor 2 are the same screen pixel, so in the example above no blend
        // remains: only sample points on a boundary between screen pixels are softened.
        tap.weight = tap.first == tap.second ? 0 : weight;
        if (tap.weight == 0) {
            tap.second = tap.first;
        }
    }
    return taps;
}

// Negative sizes count as zero; an unchanged layout returns early and keeps the image and its
// marks.
void WindowImage::set_layout(int width, int height, WindowRect screen, int page_width,
                             int page_height) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (width == width_ && height == height_ && screen == screen_ && page_width == page_width_ &&
        page_height == page_height_) {
        return;
    }
    width_ = width;
    height_ = height;
    screen_ = screen;
    page_width_ = std::max(page_width, 0);
    page_height_ = std::max(page_height, 0);
    column_taps_ = axis_taps(page_width_, screen.w);
    row_taps_ = axis_taps(page_height_, screen.h);
    // Starting at height_ and -1 makes a page row that no window row samples give an empty range
    // in mark_page_row.
    first_row_of_page_row_.assign(static_cast<size_t>(page_height_), height_);
    last_row_of_page_row_.assign(static_cast<size_t>(page_height_), -1);
    // Each window row marks both page rows it samples, so a change to either makes that row again.
    for (int i = 0; i < screen.h; ++i) {
        int y = screen.y + i;
        const AxisTap& tap = row_taps_[static_cast<size_t>(i)];
        for (int row : {tap.first, tap.second}) {
            auto index = static_cast<size_t>(row);
            first_row_of_page_row_[index] = std::min(first_row_of_page_row_[index], y);
            last_row_of_page_row_[index] = std::max(last_row_of_page_row_[index], y);
        }
    }
    // One screen-width row of colours per page row, filled only when some window row asks for it.
    scaled_rows_.assign(static_cast<size_t>(page_height_) * static_cast<size_t>(screen.w), 0);
    image_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), black);
    marked_.assign(static_cast<size_t>(height_), 0);
    mark_all();
}

void WindowImage::mark_all() {
    // The cached scaled rows hold colours, so new colours or a new layout must make every one of
    // them again.
    scaled_row_ready_.assign(static_cast<size_t>(page_height_), 0);
    mark_rows(0, height_);
}

void WindowImage::mark_rows(int top, int bottom) {
    top = std::max(top, 0);
    bottom = std::min(bottom, height_);
    for (int y = top; y < bottom; ++y) {
        marked_[static_cast<size_t>(y)] = 1;
        any_marked_ = true;
    }
}

// Page rows outside the layout are ignored.
void WindowImage::mark_page_row(int row) {
    if (row < 0 || row >= page_height_) {
        return;
    }
    auto index = static_cast<size_t>(row);
    // The cached scaled row is stale, and every window row from the first to the last that samples
    // this page row is marked.
    scaled_row_ready_[index] = 0;
    mark_rows(first_row_of_page_row_[index], last_row_of_page_row_[index] + 1);
}

void WindowImage::mark_pointer_rows(const PointerPlace& pointer) {
    if (pointer.visible) {
        // The pointer covers pointer_height rows of its shape, each drawn `scale` window rows
        // tall.
        mark_rows(pointer.y, pointer.y + machine::pointer_height * pointer.scale);
    }
}

const uint32_t* WindowImage::scaled_page_row(const uint8_t* page, int row) {
    auto index = static_cast<size_t>(row);
    uint32_t* scaled = scaled_rows_.data() + index * static_cast<size_t>(screen_.w);
    if (scaled_row_ready_[index] == 0) {
        const uint8_t* source = page + index * static_cast<size_t>(page_width_);
        for (int x = 0; x < screen_.w; ++x) {
            const AxisTap& tap = column_taps_[static_cast<size_t>(x)];
            // Only the low four bits pick a colour, so any byte value stays inside the 16-entry
            // table.
            uint32_t colour = argb_[source[tap.first] & 15];
            scaled[x] = tap.weight == 0 ? colour
                                        : blend(colour, argb_[source[tap.second] & 15], tap.weight);
        }
        scaled_row_ready_[index] = 1;
    }
    return scaled;
}

void WindowImage::make_row(const uint8_t* page, int y) {
    uint32_t* out = image_.data() + static_cast<size_t>(y) * static_cast<size_t>(width_);
    int inside = y - screen_.y;
    if (page == nullptr || page_width_ <= 0 || page_height_ <= 0 || inside < 0 ||
        inside >= screen_.h || screen_.w <= 0) {
        std::fill(out, out + width_, black);
        return;
    }
    // The screen may stand out of the window only by rounding; what lies outside is cut off.
    int left = std::clamp(screen_.x, 0, width_);
    int right = std::clamp(screen_.x + screen_.w, left, width_);
    std::fill(out, out + left, black);
    std::fill(out + right, out + width_, black);
    const AxisTap& tap = row_taps_[static_cast<size_t>(inside)];
    // Skips the scaled columns that were cut off on the left.
    const uint32_t* upper = scaled_page_row(page, tap.first) + (left - screen_.x);
    if (tap.weight == 0) {
        std::memcpy(out + left, upper, static_cast<size_t>(right - left) * sizeof(uint32_t));
        return;
    }
    const uint32_t* lower = scaled_page_row(page, tap.second) + (left - screen_.x);
    for (int x = left; x < right; ++x) {
        out[x] = blend(upper[x - left], lower[x - left], tap.weight);
    }
}

void WindowImage::draw_pointer(const PointerPlace& pointer) {
    // Each shape character covers a scale × scale block: with scale 2, column 5 reads shape
    // character 2; '#' draws black, other non-space characters white, and spaces leave the page
    // showing.
    for (int row = 0; row < machine::pointer_height * pointer.scale; ++row) {
        int y = pointer.y + row;
        if (y < 0 || y >= height_) {
            continue;
        }
        uint32_t* out = image_.data() + static_cast<size_t>(y) * static_cast<size_t>(width_);
        const char* shape = machine::pointer_rows + row / pointer.scale * machine::pointer_width;
        for (int column = 0; column < machine::pointer_width * pointer.scale; ++column) {
            int x = pointer.x + column;
            char c = shape[column / pointer.scale];
            if (x >= 0 && x < width_ && c != ' ') {
                out[x] = c == '#' ? black : 0xFFFFFFFFu;
            }
        }
    }
}

std::vector<WindowImage::RowRun> WindowImage::redraw(const uint8_t* page,
                                                     const std::array<uint32_t, 16>& rgb,
                                                     const PointerPlace& pointer) {
    std::array<uint32_t, 16> argb;
    for (size_t i = 0; i < argb.size(); ++i) {
        argb[i] = black | (rgb[i] & 0xFFFFFFu);
    }
    // A palette change alters every pixel, so all rows are made again.
    if (argb != argb_) {
        argb_ = argb;
        mark_all();
    }
    PointerPlace place = pointer;
    // The scale is held at 1 or more, which also keeps the divisions in draw_pointer from dividing
    // by zero.
    place.scale = std::max(place.scale, 1);
    if (!(place == pointer_)) {
        // Where it was shows the page again; where it is now gets it.
        mark_pointer_rows(pointer_);
        mark_pointer_rows(place);
        pointer_ = place;
    }
    std::vector<RowRun> runs;
    if (!any_marked_) {
        return runs;
    }
    for (int y = 0; y < height_; ++y) {
        if (marked_[static_cast<size_t>(y)] == 0) {
            continue;
        }
        make_row(page, y);
        marked_[static_cast<size_t>(y)] = 0;
        // Consecutive rows merge: rows 3, 4, 5 and 9 give the runs 3–6 and 9–10.
        if (!runs.empty() && runs.back().bottom == y) {
            runs.back().bottom = y + 1;
        } else {
            runs.push_back(RowRun{y, y + 1});
        }
    }
    any_marked_ = false;
    // Drawing the whole pointer again is harmless on rows not made again: it was there already.
    if (pointer_.visible) {
        draw_pointer(pointer_);
    }
    return runs;
}

}  // namespace host
