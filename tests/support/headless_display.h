// A test fixture with the display of one command-line letter open on a headless backend and
// the run's state fresh.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "host/headless/headless_backend.h"
#include "host/image_file.h"
#include "machine/graphics/presentation.h"

class HeadlessDisplay : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Runs the display set-up as the command line `letter` would.
    void open(const char* letter);

    host::HeadlessBackend backend;
};

// The visual page as the player sees it.
host::RgbImage visual_rgb();

// Compares the visual page with tests/golden/<name>.png; with VORLAN_UPDATE_GOLDEN=1 in the
// environment it writes the file instead.
void expect_golden_frame(const std::string& name);

// Pixels of `colour` inside the inclusive box, on the active page.
int count_colour(int left, int top, int right, int bottom, int colour);
// The smallest box holding every pixel of `colour` inside the search box; false when none.
struct Box {
    int left, top, right, bottom;
};
bool colour_extent(int left, int top, int right, int bottom, int colour, Box& found);
