// The bundled pictures: each passes its integrity test, is a real puzzle (25 regions or more
// in 8 colours or more), and on the E, C and H displays every seed lands on a region of its
// own, off the outline, and no two tiles of any grid look alike.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "board/tile_grid.h"
#include "picture/grf_reader.h"
#include "picture/renderer.h"
#include "picture_test_support.h"
#include "state/display_metrics.h"

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> bundled_pictures() {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(fs::path(VORLAN_SOURCE_DIR) / "pictures")) {
        if (entry.path().extension() == ".GRF") {
            files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

struct Contents {
    GrfIntegrity integrity;
    std::vector<FillSeed> seeds;
    size_t seeds_offset = 0;
};

Contents read_picture(const fs::path& path) {
    machine::FileReader file;
    EXPECT_TRUE(file.open(path.c_str()));
    const std::string name = path.filename().string();
    const GrfContents read = read_grf_contents(file, name.c_str());
    EXPECT_EQ(read.trailing_bytes, 0);
    Contents contents;
    contents.seeds = read.seeds;
    contents.integrity = read.integrity;
    contents.seeds_offset = fs::file_size(path) - contents.seeds.size() * grf_seed_size;
    return contents;
}

TEST(BundledPictures, EachPassesAndIsAPuzzle) {
    std::vector<fs::path> files = bundled_pictures();
    ASSERT_GE(files.size(), 8u);
    EXPECT_TRUE(fs::exists(fs::path(VORLAN_SOURCE_DIR) / "pictures" / "VORLAN.GRF"));
    for (const fs::path& path : files) {
        SCOPED_TRACE(path.filename().string());
        Contents contents = read_picture(path);
        EXPECT_EQ(contents.integrity.mismatch_count, 0);
        EXPECT_EQ(contents.integrity.copies_read, 0b1111);
        EXPECT_GE(contents.seeds.size(), 25u);
        std::set<int> colours;
        for (const FillSeed& seed : contents.seeds) {
            colours.insert(seed.colour);
            EXPECT_LE(seed.four_colour_index, 15);
            EXPECT_LE(seed.pattern_index, 5);
        }
        EXPECT_GE(colours.size(), 8u);
    }
}

TEST(BundledPictures, EverySeedFillsARegionOfItsOwnOnEachDisplay) {
    for (const fs::path& path : bundled_pictures()) {
        const std::string name = path.filename().string();
        Contents contents = read_picture(path);
        // The same file without its seeds draws the outline only; seeds are not part of the
        // integrity test, so it passes under the same name.
        std::vector<uint8_t> bytes = read_bytes(path.string());
        bytes.resize(contents.seeds_offset);
        for (char letter : {'E', 'C', 'H'}) {
            SCOPED_TRACE(name + " on " + letter);
            TemporaryDirectory scratch;
            write_bytes(name, bytes);
            ScopedDisplay screen(letter);
            PictureOutcome outcome = render_on_display(name.c_str());
            ASSERT_EQ(outcome.mismatch_count, 0);

            // Each seed's fill as the flood fill makes it: the pixels connected side by side
            // that are not the border colour 0.
            const int width = display.screen_max_x + 1, height = display.screen_max_y - 11;
            std::vector<uint8_t> filled(static_cast<size_t>(width) * height, 0);
            for (const FillSeed& seed : contents.seeds) {
                int x = seed.x / display.x_divisor, y = seed.y / display.y_divisor;
                ASSERT_TRUE(x > 0 && x < width && y > 0 && y < height) << x << "," << y;
                ASSERT_EQ(getpixel(x, y), display.ink_colour)
                    << "seed " << seed.x << "," << seed.y << " lands on the outline";
                ASSERT_FALSE(filled[static_cast<size_t>(y) * width + x])
                    << "seed " << seed.x << "," << seed.y << " lands on a region filled before";
                std::deque<std::pair<int, int>> queue{{x, y}};
                filled[static_cast<size_t>(y) * width + x] = 1;
                while (!queue.empty()) {
                    auto [px, py] = queue.front();
                    queue.pop_front();
                    const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
                    for (const auto& step : steps) {
                        int nx = px + step[0], ny = py + step[1];
                        if (nx < 0 || ny < 0 || nx >= width || ny >= height) {
                            continue;
                        }
                        uint8_t& mark = filled[static_cast<size_t>(ny) * width + nx];
                        if (!mark && getpixel(nx, ny) != 0) {
                            mark = 1;
                            queue.emplace_back(nx, ny);
                        }
                    }
                }
            }
            // What no seed reaches stays in the background colour: on the full-size displays
            // nothing; halved, a few specks where a region narrows. (A 200-line display draws
            // picture rows up to 336 only, and leaves the rows below them to the background.)
            const int picture_rows = std::min(height, 337 / display.y_divisor);
            int unfilled = 0, area = 0;
            for (int y = 1; y < picture_rows; ++y) {
                for (int x = 1; x < width - 1; ++x) {
                    if (getpixel(x, y) != 0) {
                        ++area;
                        unfilled += !filled[static_cast<size_t>(y) * width + x];
                    }
                }
            }
            RecordProperty(name + "_" + letter + "_unfilled", unfilled);
            if (letter != 'C') {
                EXPECT_EQ(unfilled, 0);
            } else {
                EXPECT_LT(unfilled, area / 500);
            }
        }
    }
}

// Two tiles that look alike cannot be told apart: the picture would look whole while the game
// still counts them as out of place. The grid lines overwrite each tile's top row and left
// column at the start of a game, so those are left out of the comparison.
TEST(BundledPictures, NoTwoTilesLookAlikeAtAnyGridSize) {
    for (const fs::path& path : bundled_pictures()) {
        const std::string name = path.filename().string();
        const std::vector<uint8_t> bytes = read_bytes(path.string());
        for (char letter : {'E', 'C', 'H'}) {
            TemporaryDirectory scratch;
            write_bytes(name, bytes);
            ScopedDisplay screen(letter);
            PictureOutcome outcome = render_on_display(name.c_str());
            ASSERT_EQ(outcome.mismatch_count, 0) << name << " on " << letter;
            for (int16_t n : {3, 4, 6, 7}) {
                board.reset();
                set_grid_size(n);
                const int width = board.tile_width, height = board.tile_height;
                ASSERT_GT(width, 1);
                ASSERT_GT(height, 1);
                // Tile k is at column k % n, row k / n.
                std::vector<std::vector<uint8_t>> tiles;
                for (int row = 0; row < n; ++row) {
                    for (int col = 0; col < n; ++col) {
                        std::vector<uint8_t>& pixels = tiles.emplace_back();
                        for (int y = row * height + 1; y < (row + 1) * height; ++y) {
                            for (int x = col * width + 1; x < (col + 1) * width; ++x) {
                                pixels.push_back(static_cast<uint8_t>(getpixel(x, y)));
                            }
                        }
                    }
                }
                std::string alike;
                for (size_t a = 0; a < tiles.size(); ++a) {
                    for (size_t b = a + 1; b < tiles.size(); ++b) {
                        if (tiles[a] == tiles[b]) {
                            alike += " (" + std::to_string(a % n) + "," + std::to_string(a / n) +
                                     ")=(" + std::to_string(b % n) + "," + std::to_string(b / n) +
                                     ")";
                        }
                    }
                }
                EXPECT_TRUE(alike.empty()) << name << " on " << letter << " at " << n << " x " << n
                                           << ": tiles (column,row) that look alike:" << alike;
            }
            board.reset();
        }
    }
}

}  // namespace
