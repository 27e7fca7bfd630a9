// Opening and closing graphics: driver linking, detection, modes and error codes.
#include "machine/backend.h"
#include "machine/clock.h"
#include "machine/graphics/adapter.h"
#include "machine/graphics/graphics.h"

namespace machine {
namespace {

// The built-in family that serves a driver; none for the drivers that would need a file.
bool family_of(int16_t driver, BuiltinDriver* family) {
    // CGA and MCGA share one family, and EGA, EGA64, EGAMONO and VGA share another; IBM8514,
    // ATT400 and PC3270 have no family, so initgraph reports them as a missing file.
    switch (driver) {
        case CGA:
        case MCGA:
            *family = BuiltinDriver::cga_mcga;
            return true;
        case EGA:
        case EGA64:
        case EGAMONO:
        case VGA:
            *family = BuiltinDriver::ega_vga;
            return true;
        case HERCMONO:
            *family = BuiltinDriver::hercules;
            return true;
        default:
            return false;
    }
}

// Accepts the numbers 1 to 10, so DETECT and the negative codes detection reports are not drivers.
bool known_driver(int16_t driver) {
    return driver >= CGA && driver <= PC3270;
}

// Switches to a mode: fresh pages, all of them cleared, and every setting at its default.
void open_mode(int16_t driver, const ModeRow& row) {
    adapter.mode = &row;
    adapter.driver = driver;
    adapter.width = row.width;
    adapter.height = row.height;
    adapter.pixel_mask = static_cast<uint8_t>(row.max_colour);
    // Every page of the mode lives in one zeroed buffer, width times height times pages bytes
    // long; pages are selected only after it, since assign may move the buffer.
    adapter.memory.assign(static_cast<size_t>(row.width) * row.height * row.pages, 0);
    adapter.visual_index = 0;
    select_pages(0, 0);

    adapter.colour = row.max_colour;
    adapter.line_style = SOLID_LINE;
    adapter.line_pattern = 0xFFFF;
    adapter.line_thickness = NORM_WIDTH;
    adapter.fill_style = SOLID_FILL;
    adapter.fill_colour = row.max_colour;
    adapter.user_pattern.fill(0xFF);
    // The user pattern is reset to solid before the fill rows are derived, so a later
    // setfillstyle(USER_FILL, ...) paints solid until a pattern is given.
    update_fill_rows();
    adapter.text_size = 1;
    adapter.text_direction = HORIZ_DIR;
    adapter.text_horizontal = LEFT_TEXT;
    adapter.text_vertical = TOP_TEXT;
    reset_palette();

    // Each page takes a fresh value of the shared change counter, so with at least one page, any
    // change count recorded before the switch no longer matches.
    for (int page = 0; page < row.pages; ++page) {
        adapter.page_version[page] = ++adapter.changes;
    }
    display_changed();
}

// The error goes both to the pending result and, when a driver pointer is given, back through it.
void fail(int16_t code, int16_t* driver) {
    adapter.result = code;
    if (driver != nullptr) {
        *driver = code;
    }
}

}  // namespace

// Closes any open mode, then forgets every registered family, so a following initgraph fails until
// drivers are registered again.
void reset_adapter() {
    closegraph();
    adapter.registered = {};
    adapter.result = grOk;
}

}  // namespace machine

using machine::adapter;

// The index set for each family follows the enum's order, which initgraph relies on when it
// indexes registered by the family; each call returns the first driver of its family.
int16_t registerbgidriver(BuiltinDriver family) {
    switch (family) {
        case BuiltinDriver::cga_mcga:
            adapter.registered[0] = true;
            return CGA;
        case BuiltinDriver::ega_vga:
            adapter.registered[1] = true;
            return EGA;
        case BuiltinDriver::hercules:
            adapter.registered[2] = true;
            return HERCMONO;
    }
    // Reached only for a value outside the enum.
    adapter.result = grInvalidDriver;
    return grInvalidDriver;
}

// Without a display only the driver is written; the mode is left as it was.
void detectgraph(int16_t* driver, int16_t* mode) {
    if (machine::backend().display_available()) {
        *driver = VGA;
        *mode = VGAHI;
        return;
    }
    *driver = grNotDetected;
    adapter.result = grNotDetected;
}

void initgraph(int16_t* driver, int16_t* mode, const char* driver_path) {
    // Driver files are never read: the built-in families are all there is.
    (void)driver_path;
    // When detection fails it has already set the result, so nothing more is needed here.
    if (*driver == DETECT) {
        detectgraph(driver, mode);
        if (*driver < 0) {
            return;
        }
    }
    // A negative driver is what detection reports when it finds no adapter.
    if (*driver < 0) {
        machine::fail(grNotDetected, driver);
        return;
    }
    if (!machine::known_driver(*driver)) {
        machine::fail(grInvalidDriver, driver);
        return;
    }
    BuiltinDriver family{};
    // The checks run from the number itself to the family and its registration, then the mode, so
    // the code reported is the first that fails.
    if (!machine::family_of(*driver, &family) || !adapter.registered[static_cast<size_t>(family)]) {
        machine::fail(grFileNotFound, driver);
        return;
    }
    const machine::ModeRow* row = machine::find_mode(*driver, *mode);
    if (row == nullptr) {
        machine::fail(grInvalidMode, driver);
        return;
    }
    // With nothing to show it on, it is as if no adapter answered, whatever was asked for.
    if (!machine::backend().display_available()) {
        machine::fail(grNotDetected, driver);
        return;
    }
    machine::open_mode(*driver, *row);
    machine::backend().graphics_opened();
    // The display is checked again because opening the window can itself fail; the mode is closed
    // so nothing is left half open.
    if (!machine::backend().display_available()) {
        // The window could not be made after all.
        closegraph();
        machine::fail(grNotDetected, driver);
        return;
    }
    adapter.result = grOk;
}

// Reading the result clears it, so a second call in a row returns grOk.
int16_t graphresult() {
    int16_t result = adapter.result;
    adapter.result = grOk;
    return result;
}

void closegraph() {
    // Closing twice is harmless; the registered families survive a close.
    if (adapter.mode == nullptr) {
        return;
    }
    adapter.mode = nullptr;
    adapter.width = 0;
    adapter.height = 0;
    adapter.pixel_mask = 0;
    adapter.memory.clear();
    // shrink_to_fit gives back the pages' storage, not just their contents.
    adapter.memory.shrink_to_fit();
    adapter.active = nullptr;
    adapter.active_index = 0;
    adapter.visual_index = 0;
    machine::display_changed();
    machine::backend().graphics_closed();
}

void setgraphmode(int16_t mode) {
    if (adapter.mode == nullptr) {
        adapter.result = grNoInitGraph;
        return;
    }
    // The driver stays the one opened; only its mode changes, and every page is cleared and every
    // setting reset as open_mode does.
    const machine::ModeRow* row = machine::find_mode(adapter.driver, mode);
    if (row == nullptr) {
        adapter.result = grInvalidMode;
        return;
    }
    machine::open_mode(adapter.driver, *row);
    machine::backend().graphics_opened();
    // Charges for clearing a whole page: 640 by 480 costs 307200 pixels.
    machine::clock_charge_pixels(static_cast<int64_t>(row->width) * row->height);
}

int16_t getgraphmode() {
    // Answers with the error code itself when no mode is open.
    if (adapter.mode == nullptr) {
        return grNoInitGraph;
    }
    return adapter.mode->mode;
}
