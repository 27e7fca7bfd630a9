// The adapter's pages: which one is drawn on, which one is shown, and clearing them.
#include <cstring>

#include "machine/clock.h"
#include "machine/graphics/adapter.h"
#include "machine/graphics/graphics.h"

namespace machine {

// One adapter state that the page, palette and text code all read and write; a null mode means
// graphics are closed.
Adapter adapter;

namespace {

// One byte per pixel, so page n starts n times this many bytes into memory: for 640x350 a page is
// 224000 bytes.
size_t page_bytes() {
    return static_cast<size_t>(adapter.width) * static_cast<size_t>(adapter.height);
}

// False while closed or outside the mode's page count: EGAHI has 2 pages, so only 0 and 1 pass.
bool page_exists(int16_t page) {
    return adapter.mode != nullptr && page >= 0 && page < adapter.mode->pages;
}

}  // namespace

// Checks no range itself; callers check first. The active pointer is always recomputed, but a
// display change is signalled only when the visual page really differs.
void select_pages(int16_t active, int16_t visual) {
    adapter.active_index = active;
    adapter.active = adapter.memory.data() + static_cast<size_t>(active) * page_bytes();
    if (adapter.visual_index != visual) {
        adapter.visual_index = visual;
        display_changed();
    }
}

int16_t active_page() {
    return adapter.active_index;
}

int16_t visual_page() {
    return adapter.visual_index;
}

// Null for a page the current mode lacks, including every page while graphics are closed.
const uint8_t* page_pixels(int16_t page) {
    if (!page_exists(page)) {
        return nullptr;
    }
    return adapter.memory.data() + static_cast<size_t>(page) * page_bytes();
}

}  // namespace machine

using machine::adapter;

int16_t getmaxx() {
    return static_cast<int16_t>(adapter.width - 1);
}

int16_t getmaxy() {
    return static_cast<int16_t>(adapter.height - 1);
}

int16_t getmaxcolor() {
    return adapter.pixel_mask;
}

// Sets only the active page to pixel value 0, then charges the clock one unit per byte cleared.
void cleardevice() {
    if (adapter.mode == nullptr) {
        return;
    }
    std::memset(adapter.active, 0, machine::page_bytes());
    machine::active_page_changed();
    machine::clock_charge_pixels(static_cast<int64_t>(machine::page_bytes()));
}

void setactivepage(int16_t page) {
    if (machine::page_exists(page)) {
        machine::select_pages(page, adapter.visual_index);
    }
}

void setvisualpage(int16_t page) {
    if (machine::page_exists(page)) {
        machine::select_pages(adapter.active_index, page);
    }
}
