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
    Module.vorlanScreen = {
        page: document.getElementById('page'),
        screen: document.getElementById('screen'),
        arrow: arrow,
        pageContext: null,
        screenContext: null,
        scaleX: 0,
        scaleY: 0,
        pointerTop: 0,
        pointerBottom: 0,
        shown: false
    };
});

// Rows first..last - 1 of the page changed (all when the size did); the screen is blown up by
// whole numbers with nearest sampling to at least its shown size, and the browser scales that
// smoothly down to the box, so pixels stay sharp and rows even at any size.
EM_JS(void, canvas_draw, (const uint8_t* rgba, int width, int height, int first, int last,
                          int pointer_shown, int pointer_x, int pointer_y), {
    var s = Module.vorlanScreen;
    if (!s.page || !s.screen) {
        return;
    }
    if (s.page.width !== width || s.page.height !== height || !s.pageContext) {
        s.page.width = width;
        s.page.height = height;
        s.pageContext = s.page.getContext('2d');
        s.scaleX = 0;
        first = 0;
        last = height;
    }
    if (last > first) {
        var bytes = new Uint8ClampedArray(HEAPU8.buffer, rgba + first * width * 4,
                                          (last - first) * width * 4);
        s.pageContext.putImageData(new ImageData(bytes, width, last - first), 0, first);
    }
    var box = s.screen.getBoundingClientRect();
    var ratio = window.devicePixelRatio || 1;
    var largest = 8192;
    var scaleX = Math.max(1, Math.min(Math.ceil(box.width * ratio / width - 0.01),
                                      Math.floor(largest / width)));
    var scaleY = Math.max(1, Math.min(Math.ceil(box.height * ratio / height - 0.01),
                                      Math.floor(largest / height)));
    var whole = false;
    if (scaleX !== s.scaleX || scaleY !== s.scaleY || !s.screenContext) {
        s.screen.width = width * scaleX;
        s.screen.height = height * scaleY;
        s.scaleX = scaleX;
        s.scaleY = scaleY;
        // Opaque and desynchronised: the browser may show it without a compositing pass, which
        // is most of what an animated screen costs.
        s.screenContext = s.screen.getContext('2d', {alpha: false, desynchronized: true});
        whole = true;
    }
    var context = s.screenContext;
    context.imageSmoothingEnabled = false;
    function copy(top, bottom) {
        top = Math.max(0, top);
        bottom = Math.min(height, bottom);
        if (bottom > top) {
            context.drawImage(s.page, 0, top, width, bottom - top, 0, top * scaleY,
                              width * scaleX, (bottom - top) * scaleY);
        }
    }
    if (whole) {
        copy(0, height);
    } else {
        copy(first, last);
        copy(s.pointerTop, s.pointerBottom);
    }
    s.pointerTop = s.pointerBottom = 0;
    if (pointer_shown) {
        // As tall on the screen as on a 480-line display.
        var size = s.screen.height / 480;
        var w = Math.max(1, Math.round(s.arrow.width * size * scaleX / scaleY));
        var h = Math.max(1, Math.round(s.arrow.height * size));
        context.drawImage(s.arrow, pointer_x * scaleX, pointer_y * scaleY, w, h);
        s.pointerTop = pointer_y;
        s.pointerBottom = pointer_y + Math.ceil(h / scaleY) + 1;
    }
    if (!s.shown) {
        s.shown = true;
        if (Module.onFirstFrame) {
            Module.onFirstFrame();
        }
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

}  // namespace

Canvas::Canvas() {
    canvas_prepare(machine::pointer_rows, machine::pointer_width, machine::pointer_height);
}

bool Canvas::present(const machine::FrameView& frame, const machine::PointerView& pointer) {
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
    rgba_.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_));
    std::array<uint32_t, 16> colour{};
    for (size_t i = 0; i < colour.size(); ++i) {
        uint32_t rgb = frame.rgb[i];
        // Little-endian RGBA bytes, opaque.
        colour[i] = 0xFF000000u | ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
    }
    for (size_t i = static_cast<size_t>(first) * width_; i < static_cast<size_t>(last) * width_;
         ++i) {
        rgba_[i] = colour[frame.pixels[i] & 0x0F];
    }
    canvas_draw(reinterpret_cast<const uint8_t*>(rgba_.data()), width_, height_, first, last,
                pointer.visible ? 1 : 0, pointer.x, pointer.y);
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
