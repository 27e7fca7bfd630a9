// The window's pixels, made on the CPU from the visual page: each screen pixel blown up by whole
// numbers with nearest sampling, then smoothly down to the window, so that every row keeps the
// same height and stays sharp. Only window rows whose page rows changed are made again.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "machine/pointer_shape.h"

namespace host {

struct WindowRect {
    int x, y, w, h;
    bool operator==(const WindowRect&) const = default;
};

// Where one window pixel takes its colour along one axis: a blend of two neighbouring screen
// pixels.
struct AxisTap {
    int first;
    int second;
    uint32_t weight;  // of `second`, in 256ths; 0 when `first` alone gives the colour
};

// The taps of `target` window pixels that show `source` screen pixels.
std::vector<AxisTap> axis_taps(int source, int target);

// The pointer in window pixels: its top-left corner and how many window pixels one of its
// pixels takes.
struct PointerPlace {
    bool visible = false;
    int x = 0;
    int y = 0;
    int scale = 1;
    bool operator==(const PointerPlace&) const = default;
};

class WindowImage {
public:
    // Rows of the window, `top` included, `bottom` not.
    struct RowRun {
        int top;
        int bottom;
    };

    // The window's size in pixels and where the page (page_width x page_height) lands in it.
    // A layout other than the last one makes every row again.
    void set_layout(int width, int height, WindowRect screen, int page_width, int page_height);
    // Every row, or those that show one page row, are made again by the next `redraw`.
    void mark_all();
    void mark_page_row(int row);

    // Makes the marked rows again from `page` (one byte a pixel, the layout's page size)
    // in the colours `rgb` (0xRRGGBB by pixel value), with the pointer over them, and returns
    // the runs of rows made, top to bottom; none when nothing changed. New colours, or a
    // pointer moved, shown or hidden, mark the rows they need.
    std::vector<RowRun> redraw(const uint8_t* page, const std::array<uint32_t, 16>& rgb,
                               const PointerPlace& pointer);

    int width() const { return width_; }
    int height() const { return height_; }
    // Row by row, `width()` pixels a row, 0xAARRGGBB with every alpha 0xFF.
    const uint32_t* pixels() const { return image_.data(); }

private:
    void mark_rows(int top, int bottom);
    void mark_pointer_rows(const PointerPlace& pointer);
    const uint32_t* scaled_page_row(const uint8_t* page, int row);
    void make_row(const uint8_t* page, int y);
    void draw_pointer(const PointerPlace& pointer);

    int width_ = 0;
    int height_ = 0;
    WindowRect screen_{0, 0, 0, 0};
    int page_width_ = 0;
    int page_height_ = 0;
    std::vector<AxisTap> column_taps_;
    std::vector<AxisTap> row_taps_;
    // The window rows that take colour from each page row, first to last.
    std::vector<int> first_row_of_page_row_;
    std::vector<int> last_row_of_page_row_;
    // Each page row scaled to the screen's width, made when a window row needs it.
    std::vector<uint32_t> scaled_rows_;
    std::vector<uint8_t> scaled_row_ready_;
    std::vector<uint8_t> marked_;
    bool any_marked_ = false;
    std::array<uint32_t, 16> argb_{};
    PointerPlace pointer_;
    std::vector<uint32_t> image_;
};

}  // namespace host
