// The page's two canvases: the visual page at its own resolution, and what the player sees.
#include "host/web/canvas.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>

#include "machine/pointer_shape.h"

namespace host {
namespace {

// clang-format off
EM_JS(void, canvas_prepare, (const char* rows, int width, int height), {
    var arrow = document.createElement('canvas');
    arrow.width = width;
    arrow.height = height;
    arrow.id = 'pointer';
    arrow.setAttribute('aria-hidden', 'true');
    arrow.style.cssText = 'position:absolute;left:0;top:0;pointer-events:none;display:none;' +
                          'image-rendering:pixelated;transform-origin:0 0';
    var context = arrow.getContext('2d');
    var shape = UTF8ToString(rows);
    for (var y = 0; y < height; y++) {
        for (var x = 0; x < width; x++) {
            var c = shape.charAt(y * width + x);
            if (c !== ' ') {
                context.fillStyle = c === '#' ? '#000' : '#fff';
                context.fillRect(x, y, 1, 1);
            }
        }
    }
    var screen = document.getElementById('screen');
    if (screen && screen.parentNode) {
        screen.parentNode.appendChild(arrow);
    }
    var s = Module.vorlanScreen = {
        page: document.getElementById('page'),
        screen: screen,
        arrow: arrow,
        pageContext: null,
        screenContext: null,
        rgba: 0,
        width: 0,
        height: 0,
        left: 0,
        first: 0,
        right: 0,
        last: 0,
        pointerShown: 0,
        pointerX: 0,
        pointerY: 0,
        placed: "",
        waiting: false,
        shown: false
    };
    // The game, woken for a frame of the display, drew one or more frames of its own: the last
    // is shown now.
    Module.vorlanDisplayFrameDone = function() {
        if (s.paintAfterFrame) {
            s.paintAfterFrame = false;
            s.paint();
        }
    };
    // Drawn once a frame of the display at most, and not at all while the page is hidden.
    s.paint = function() {
        s.waiting = false;
        if (!s.page || !s.screen || s.width <= 0) {
            return;
        }
        var width = s.width;
        var height = s.height;
        if (s.page.width !== width || s.page.height !== height || !s.pageContext) {
            s.page.width = s.screen.width = width;
            s.page.height = s.screen.height = height;
            s.pageContext = s.page.getContext('2d');
            s.screenContext = s.screen.getContext('2d', {alpha: false});
            s.left = s.first = 0;
            s.right = width;
            s.last = height;
        }
        // Only what changed, at the page's own size: the browser scales the screen to its box
        // as it composes the page, which costs far less than drawing it scaled.
        if (s.last > s.first && s.right > s.left) {
            var rows = s.last - s.first;
            var columns = s.right - s.left;
            var bytes = new Uint8ClampedArray(HEAPU8.buffer, s.rgba + s.first * width * 4,
                                              rows * width * 4);
            s.pageContext.putImageData(new ImageData(bytes, width, rows), 0, s.first,
                                       s.left, 0, columns, rows);
            s.screenContext.drawImage(s.page, s.left, s.first, columns, rows,
                                      s.left, s.first, columns, rows);
        }
        s.left = width;
        s.first = height;
        s.right = s.last = 0;
        // The pointer is its own small layer over the screen: moving it redraws nothing.
        var place = 'none';
        if (s.pointerShown) {
            var left = s.screen.offsetLeft;
            var top = s.screen.offsetTop;
            var boxWidth = s.screen.offsetWidth;
            var boxHeight = s.screen.offsetHeight;
            // As tall on the screen as on a 480-line display, as wide as its pixels are.
            var tall = boxHeight / 480;
            var wide = tall * (boxWidth / width) / (boxHeight / height);
            place = 'translate(' + (left + s.pointerX * boxWidth / width) + 'px,' +
                    (top + s.pointerY * boxHeight / height) + 'px) scale(' + wide + ',' +
                    tall + ')';
        }
        if (place !== s.placed) {
            s.placed = place;
            if (place === 'none') {
                s.arrow.style.display = 'none';
            } else {
                s.arrow.style.transform = place;
                s.arrow.style.display = 'block';
            }
        }
        if (!s.shown) {
            s.shown = true;
            if (Module.onFirstFrame) {
                Module.onFirstFrame();
            }
        }
    };
});

// The pixels left..right - 1 of rows first..last - 1 changed (all when the size did), or only
// the pointer or the screen's box did; the browser is asked to draw at its next frame.
EM_JS(void, canvas_draw, (const uint8_t* rgba, int width, int height, int left, int first,
                          int right, int last, int pointer_shown, int pointer_x, int pointer_y), {
    var s = Module.vorlanScreen;
    if (width !== s.width || height !== s.height) {
        left = first = 0;
        right = width;
        last = height;
    }
    s.rgba = rgba;
    s.width = width;
    s.height = height;
    if (last > first && right > left) {
        s.first = Math.min(s.first, first);
        s.last = Math.max(s.last, last);
        s.left = Math.min(s.left, left);
        s.right = Math.max(s.right, right);
    }
    s.pointerShown = pointer_shown;
    s.pointerX = pointer_x;
    s.pointerY = pointer_y;
    if (Module.vorlanInDisplayFrame) {
        s.paintAfterFrame = true;
    } else if (!s.waiting) {
        s.waiting = true;
        requestAnimationFrame(s.paint);
    }
});

// Bumped by the page whenever the screen's box or the device pixel ratio changes.
EM_JS(int, canvas_layout_serial, (), { return Module.vorlanLayoutSerial | 0; });

EM_JS(void, canvas_box, (double* out), {
    var box = Module.vorlanScreen.screen.getBoundingClientRect();
    HEAPF64[(out >> 3) + 0] = box.left;
    HEAPF64[(out >> 3) + 1] = box.top;
    HEAPF64[(out >> 3) + 2] = box.width;
    HEAPF64[(out >> 3) + 3] = box.height;
});
// clang-format on

// Frames of the game offered to the screen, for measuring the game's pace.
unsigned frames_offered = 0;

}  // namespace

Canvas::Canvas() {
    canvas_prepare(machine::pointer_rows, machine::pointer_width, machine::pointer_height);
}

bool Canvas::present(const machine::FrameView& frame, const machine::PointerView& pointer) {
    ++frames_offered;
    if (!frame.open || frame.pixels == nullptr || frame.width <= 0 || frame.height <= 0) {
        return false;
    }
    int layout = canvas_layout_serial();
    bool pointer_moved =
        pointer.visible != shown_pointer_.visible ||
        (pointer.visible && (pointer.x != shown_pointer_.x || pointer.y != shown_pointer_.y));
    if (!stale_ && frame.version == shown_version_ && !pointer_moved && layout == shown_layout_) {
        return false;
    }
    // The version moves more often than the pixels do (a cursor drawn and undone): only rows
    // whose pixels changed are drawn again, all of them when the colours did.
    if (stale_ || frame.rgb != shown_rgb_) {
        shown_page_.forget();
    }
    int first = 0;
    int last = frame.height;
    if (shown_page_.take(frame.pixels, frame.width, frame.height, changed_rows_)) {
        if (changed_rows_.empty()) {
            shown_version_ = frame.version;
            if (!pointer_moved && layout == shown_layout_) {
                return false;
            }
            last = 0;
        } else {
            first = changed_rows_.front();
            last = changed_rows_.back() + 1;
        }
    }
    width_ = frame.width;
    height_ = frame.height;
    shown_rgb_ = frame.rgb;
    // A page of another size starts out unlike anything, so that all of it is drawn.
    rgba_.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_), 0);
    std::array<uint32_t, 16> colour{};
    for (size_t i = 0; i < colour.size(); ++i) {
        uint32_t rgb = frame.rgb[i];
        // Little-endian RGBA bytes, opaque.
        colour[i] = 0xFF000000u | ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
    }
    // Of the changed rows, only the columns that changed: a line across the screen touches a
    // few pixels of each row, and the browser's work grows with the area drawn.
    int left = width_;
    int right = 0;
    for (int y = first; y < last; ++y) {
        size_t row = static_cast<size_t>(y) * static_cast<size_t>(width_);
        for (int x = 0; x < width_; ++x) {
            uint32_t value = colour[frame.pixels[row + x] & 0x0F];
            if (rgba_[row + x] != value) {
                rgba_[row + x] = value;
                left = std::min(left, x);
                right = std::max(right, x + 1);
            }
        }
    }
    if (right <= left) {
        first = last = left = right = 0;
    }
    canvas_draw(reinterpret_cast<const uint8_t*>(rgba_.data()), width_, height_, left, first, right,
                last, pointer.visible ? 1 : 0, pointer.x, pointer.y);
    stale_ = false;
    shown_version_ = frame.version;
    shown_pointer_ = pointer;
    shown_layout_ = layout;
    return true;
}

bool Canvas::screen_pixel(double client_x, double client_y, bool clamp, int& x, int& y) const {
    if (width_ <= 0 || height_ <= 0) {
        return false;
    }
    double box[4];
    canvas_box(box);
    if (box[2] <= 0 || box[3] <= 0) {
        return false;
    }
    // Event coordinates arrive in whole CSS pixels; the middle of one maps best.
    double fx = (client_x - box[0] + 0.5) * width_ / box[2];
    double fy = (client_y - box[1] + 0.5) * height_ / box[3];
    if (!clamp && (fx < 0 || fy < 0 || fx >= width_ || fy >= height_)) {
        return false;
    }
    x = std::clamp(static_cast<int>(std::floor(fx)), 0, width_ - 1);
    y = std::clamp(static_cast<int>(std::floor(fy)), 0, height_ - 1);
    return true;
}

}  // namespace host

// How many frames the game has offered to the screen, shown or not: its pace, for measuring.
extern "C" EMSCRIPTEN_KEEPALIVE unsigned vorlan_frame_count() {
    return host::frames_offered;
}
