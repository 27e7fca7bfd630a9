// Shared by the picture tests: hand-made picture files, a temporary directory to keep them in,
// reading them back, and a headless display opened as the display set-up opens it.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "game/display_setup.h"
#include "host/headless/headless_backend.h"
#include "host/image_file.h"
#include "machine/graphics/graphics.h"
#include "picture/grf_format.h"
#include "picture/grf_reader.h"
#include "picture/renderer.h"
#include "support/headless_display.h"
#include "support/temporary_directory.h"

inline void write_bytes(const std::string& name, const std::vector<uint8_t>& bytes) {
    std::ofstream out(name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

inline std::vector<uint8_t> read_bytes(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// A header that passes the integrity test under `name`: both signatures pairs just either
// side of their thresholds, a label of blanks, no copy of check_0, a 640 x 338 picture.
inline GrfHeader passing_header(const char* name, uint8_t check_0 = 250) {
    GrfHeader header{};
    header.start_x = 0;
    header.start_y = 0;
    header.signature_a = grf_integrity::first_threshold + 1;
    header.signature_b = grf_integrity::first_threshold - 1;
    header.signature_c = grf_integrity::second_threshold + 1;
    header.signature_d = grf_integrity::second_threshold - 1;
    header.right_edge = 640;
    header.bottom_limit = 338;
    for (int i = 0; i < 16; ++i) {
        header.palette[i] = default_palette[i];
    }
    header.four_colour_mode = CGAC1;
    for (uint8_t& code : header.label_text) {
        code = ' ';
    }
    header.check_0 = check_0;
    uint8_t chain[3];
    grf_integrity::expected_chain(check_0, name, chain);
    header.check_1 = chain[0];
    header.check_2 = chain[1];
    header.check_3 = chain[2];
    return header;
}

// Sets check_1..3 so that the chain from check_0 holds for `name`.
inline void rechain(GrfHeader& header, const char* name) {
    uint8_t chain[3];
    grf_integrity::expected_chain(header.check_0, name, chain);
    header.check_1 = chain[0];
    header.check_2 = chain[1];
    header.check_3 = chain[2];
}

// The file: the header, the data bytes with the four check copies standing before the data
// bytes they belong to, then `tail` (seeds, or whatever a test wants there). A copy whose
// index the data does not reach is left out. `copies` overrides the copy values.
inline std::vector<uint8_t> grf_bytes(GrfHeader header, const std::vector<uint8_t>& data,
                                      const std::vector<uint8_t>& tail = {}, bool set_length = true,
                                      const int* copies = nullptr) {
    if (set_length) {
        header.stream_length = static_cast<int16_t>(data.size());
    }
    std::vector<uint8_t> bytes(grf_header_size);
    encode_grf_header(header, bytes.data());
    const int checks[4] = {header.check_0, header.check_1, header.check_2, header.check_3};
    const int indexes[4] = {header.check_0, grf_integrity::copy_positions[0],
                            grf_integrity::copy_positions[1], grf_integrity::copy_positions[2]};
    for (size_t i = 0; i < data.size(); ++i) {
        for (int k = 0; k < 4; ++k) {
            if (static_cast<int>(i) == indexes[k] && indexes[k] < grf_integrity::copy_index_bound) {
                bytes.push_back(static_cast<uint8_t>(copies != nullptr ? copies[k] : checks[k]));
            }
        }
        bytes.push_back(data[i]);
    }
    bytes.insert(bytes.end(), tail.begin(), tail.end());
    return bytes;
}

inline std::vector<uint8_t> seed_bytes(const std::vector<FillSeed>& seeds) {
    std::vector<uint8_t> bytes;
    for (const FillSeed& seed : seeds) {
        uint8_t record[grf_seed_size];
        encode_fill_seed(seed, record);
        bytes.insert(bytes.end(), record, record + grf_seed_size);
    }
    return bytes;
}

// Stores `bytes` as `stored_as` and reads the file back as `read_as`, handing each outline
// pixel to `plot(x, y)`.
template <class Plot>
GrfContents read_back_file(const std::vector<uint8_t>& bytes, const char* stored_as,
                           const char* read_as, Plot&& plot) {
    TemporaryDirectory scratch;
    write_bytes(stored_as, bytes);
    machine::FileReader file;
    EXPECT_TRUE(file.open(read_as));
    return read_grf_contents(file, read_as, plot);
}

// A display opened through the display set-up with `letter` on the command line.
class ScopedDisplay {
public:
    explicit ScopedDisplay(char letter) {
        machine::set_backend(&backend_);
        display.reset();
        std::string program = "vorlan", argument(1, letter);
        char* argv[] = {program.data(), argument.data(), nullptr};
        display_setup(2, argv);
    }
    ~ScopedDisplay() {
        closegraph();
        machine::set_backend(nullptr);
    }
    host::HeadlessBackend& backend() { return backend_; }

private:
    host::HeadlessBackend backend_;
};

// Draws `path` with the metrics of the display that is open, as a game would.
inline PictureOutcome render_on_display(const char* path, const char* status_text = "",
                                        int16_t outline_colour = display.outline_colour) {
    return render_picture(status_text, path, outline_colour, display.ink_colour, display.x_divisor,
                          static_cast<uint8_t>(display.y_divisor), display.colour_scheme);
}

// The picture at `path` as the E display shows it: red, green and blue of each pixel.
inline host::RgbImage shown_picture(const char* path) {
    ScopedDisplay screen('E');
    testing::internal::CaptureStdout();
    render_on_display(path);
    testing::internal::GetCapturedStdout();
    return visual_rgb();
}

// The average colour of the 9 x 9 pixels around (x, y), so that an outline does not decide it.
struct Colour {
    int r, g, b;
    bool reddish() const { return r > b + 40; }
    bool bluish() const { return b > r + 40; }
};
inline Colour colour_around(const host::RgbImage& image, int x, int y) {
    Colour sum{0, 0, 0};
    for (int dy = -4; dy <= 4; ++dy) {
        for (int dx = -4; dx <= 4; ++dx) {
            const uint8_t* p = &image.rgb[(static_cast<size_t>(y + dy) * image.width + x + dx) * 3];
            sum.r += p[0];
            sum.g += p[1];
            sum.b += p[2];
        }
    }
    return {sum.r / 81, sum.g / 81, sum.b / 81};
}
