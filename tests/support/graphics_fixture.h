// A fixture for tests of the graphics layer: a headless backend and a mode opened on demand.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "host/headless/headless_backend.h"
#include "machine/backend.h"
#include "machine/graphics/adapter.h"
#include "machine/graphics/graphics.h"

// Counts what the graphics layer tells the backend.
class CountingBackend : public host::HeadlessBackend {
public:
    void graphics_opened() override {
        ++opened;
        HeadlessBackend::graphics_opened();
    }
    void graphics_closed() override { ++closed; }
    int opened = 0;
    int closed = 0;
};

struct GraphicsTest : testing::Test {
    void SetUp() override {
        machine::set_backend(&backend);
        machine::reset_adapter();
        registerbgidriver(BuiltinDriver::cga_mcga);
        registerbgidriver(BuiltinDriver::ega_vga);
        registerbgidriver(BuiltinDriver::hercules);
    }
    void TearDown() override {
        machine::reset_adapter();
        machine::set_backend(nullptr);
    }
    void open(int16_t driver, int16_t mode) {
        initgraph(&driver, &mode, "");
        ASSERT_EQ(graphresult(), grOk);
    }
    // A copy of the active page, row by row.
    static std::vector<uint8_t> page() {
        const uint8_t* pixels = machine::page_pixels(machine::active_page());
        return std::vector<uint8_t>(pixels, pixels + (getmaxx() + 1) * (getmaxy() + 1));
    }
    static uint8_t at(const std::vector<uint8_t>& pixels, int x, int y) {
        return pixels[static_cast<size_t>(y) * (getmaxx() + 1) + x];
    }
    static int count(const std::vector<uint8_t>& pixels, uint8_t value) {
        int n = 0;
        for (uint8_t pixel : pixels) {
            n += pixel == value;
        }
        return n;
    }
    // Covers the whole screen with one colour.
    static void paint_screen(int16_t colour) {
        setfillstyle(SOLID_FILL, colour);
        bar(0, 0, getmaxx(), getmaxy());
    }

    CountingBackend backend;
};
