// The page's two canvases: #page holds the visual page, #screen shows it, both at the page's own
// resolution; the browser scales #screen to its 4:3 box with sharp pixels, and the pointer is a
// small layer of its own over it. Maps page points to screen pixels.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "host/shown_page.h"
#include "machine/graphics/presentation.h"
#include "machine/mouse_driver.h"

namespace host {

class Canvas {
public:
    Canvas();

    // Shows the frame with the pointer over it, unless neither changed since the last time and
    // the page's layout stayed as it was; the browser draws it at its next frame. Returns whether
    // anything was drawn.
    bool present(const machine::FrameView& frame, const machine::PointerView& pointer);
    // Graphics were opened again: the next present draws everything.
    void invalidate() { stale_ = true; }

    // The screen pixel under a point of the page (CSS pixels from the viewport's corner),
    // clamped to the screen; false while nothing has been shown or when the point is off the
    // screen and `clamp` is false.
    bool screen_pixel(double client_x, double client_y, bool clamp, int& x, int& y) const;

private:
    bool stale_ = true;
    int width_ = 0;
    int height_ = 0;
    ShownPage shown_page_;
    std::vector<int> changed_rows_;
    std::array<uint32_t, 16> shown_rgb_{};
    uint64_t shown_version_ = 0;
    machine::PointerView shown_pointer_;
    int shown_layout_ = -1;
    std::vector<uint32_t> rgba_;  // the page as the canvas takes it, 4 bytes a pixel
};

}  // namespace host
