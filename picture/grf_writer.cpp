// Writing GRF picture files: run-length coding of the outline rows, the check copies and the
// signature, label and chain that bind a file to its name.
#include "picture/grf_writer.h"

#include <algorithm>
#include <cctype>

namespace {

// Longest run one item can carry: a run item is stored as 192 plus its length, so 63 keeps that
// byte at most 255.
constexpr int max_run = 63;

// A stable mix of the stream, so that the same picture always gives the same file.
uint32_t fingerprint(const std::vector<uint8_t>& data, const char* name) {
    // Each byte is folded in by xor and then multiply, so the result depends on the order of the
    // bytes as well as on their values.
    uint32_t hash = 2166136261u;
    auto mix = [&hash](uint8_t byte) {
        hash ^= byte;
        hash *= 16777619u;
    };
    for (uint8_t byte : data) {
        mix(byte);
    }
    for (const char* c = name; *c != '\0'; ++c) {
        // The name goes in as grf_integrity::name_character gives each character, so the
        // fingerprint, and every signature and check taken from it, depends on the file name as
        // well as on the stream.
        mix(grf_integrity::name_character(c, 0));
    }
    return hash;
}

// True when no pixel of row y is set; used only to trim blank rows from the top and bottom.
bool row_is_blank(const OutlineBitmap& outline, int y) {
    for (int x = 0; x < outline.width; ++x) {
        if (outline.at(x, y) != 0) {
            return false;
        }
    }
    return true;
}

// One row as groups of 8 pixels (a clear bit is an outline pixel), then items. The pen only
// leaves a row once it is past the right edge, so a row whose groups end exactly on the edge
// gets one group more, which is never plotted.
void code_row(const OutlineBitmap& outline, int y, std::vector<uint8_t>& groups,
              std::vector<uint8_t>& data) {
    int width = outline.width;
    // Rounds up: width 20 gives 3 groups, the last holding 4 pixels and 4 unused bits.
    int group_count = (width + 7) / 8;
    // Every bit starts set (no outline) and is cleared for each drawn pixel, so the unused bits of
    // a partial last group stay blank.
    groups.assign(static_cast<size_t>(group_count), 0xFF);
    for (int x = 0; x < width; ++x) {
        if (outline.at(x, y) != 0) {
            // Pixel x clears bit 7 - x%8 of group x/8: x = 10 clears 0x20 in group 1.
            groups[static_cast<size_t>(x / 8)] &= static_cast<uint8_t>(~(0x80u >> (x % 8)));
        }
    }
    // Width 16 gives 2 groups and then a copy of the second; width 20 gets no extra group. Being a
    // copy, it joins the last run instead of starting a new item.
    if (group_count * 8 == width) {
        groups.push_back(groups.back());
    }
    size_t i = 0;
    while (i < groups.size()) {
        size_t j = i;
        // A run ends at a different group, at the row's end or at max_run groups; groups are
        // rebuilt for each row, so no run spans two rows.
        while (j < groups.size() && groups[j] == groups[i] && static_cast<int>(j - i) < max_run) {
            ++j;
        }
        size_t length = j - i;
        // Groups of 192 and above share their range with run items, so they always go out as a run
        // item, even for a run of 1 (two bytes). Smaller groups use a run item from 3 repeats on:
        // 0x3C three times becomes 0xC3 0x3C.
        if (groups[i] >= 192 || length >= 3) {
            data.push_back(static_cast<uint8_t>(192 + length));
            data.push_back(groups[i]);
        } else {
            // Runs of 1 or 2 small groups are stored as the bare group bytes.
            data.insert(data.end(), length, groups[i]);
        }
        i = j;
    }
}

}  // namespace

bool encode_grf(const GrfPicture& picture, const char* name, std::vector<uint8_t>& bytes,
                std::string& error) {
    const OutlineBitmap& outline = picture.outline;
    // Sizes are kept to 1..32000 so that they fit the int16_t fields right_edge and bottom_limit,
    // and the pixel vector must match width times height.
    if (outline.width < 1 || outline.height < 1 || outline.width > 32000 ||
        outline.height > 32000 ||
        outline.pixels.size() != static_cast<size_t>(outline.width) * outline.height) {
        error = "the outline drawing has no usable size";
        return false;
    }
    // `name` must not be null; it is read here and feeds the fingerprint and the check chain.
    if (name[0] == '\0') {
        error = "a picture file needs a name";
        return false;
    }

    int first_row = 0;
    // first_row ends at the first row with an outline pixel, or at height when every row is blank.
    while (first_row < outline.height && row_is_blank(outline, first_row)) {
        ++first_row;
    }
    int end_row = outline.height;
    // Stops at first_row, so a blank picture codes no rows and gives an empty stream.
    while (end_row > first_row && row_is_blank(outline, end_row - 1)) {
        --end_row;
    }
    std::vector<uint8_t> data;
    std::vector<uint8_t> groups;
    for (int y = first_row; y < end_row; ++y) {
        code_row(outline, y, groups, data);
    }
    // The length must fit the int16_t stream_length.
    if (data.size() > 32767) {
        error = "the outline needs " + std::to_string(data.size()) +
                " bytes, more than a picture file can hold (32767); simplify the picture";
        return false;
    }

    uint32_t hash = fingerprint(data, name);
    GrfHeader header{};
    header.stream_length = static_cast<int16_t>(data.size());
    header.start_x = 0;
    // For a blank outline first_row equals the height; start_y is then 0.
    header.start_y = static_cast<int16_t>(first_row == outline.height ? 0 : first_row);
    using namespace grf_integrity;
    // Value lies from first_threshold + 1 up to 32767, so it fits an int16_t; each signature takes
    // the hash shifted by a different amount.
    header.signature_a =
        static_cast<int16_t>(first_threshold + 1 + hash % (32767 - first_threshold));
    header.signature_b = static_cast<int16_t>(first_threshold - 1 - (hash >> 4) % 20000);
    header.signature_c = static_cast<int16_t>(second_threshold + 1 + (hash >> 8) % 30000);
    header.signature_d = static_cast<int16_t>(second_threshold - 1 - (hash >> 12) % 28000);
    header.background_colour = picture.background_colour;
    header.right_edge = static_cast<int16_t>(outline.width);
    header.bottom_limit = static_cast<int16_t>(outline.height);
    std::copy(picture.palette.begin(), picture.palette.end(), header.palette);
    header.four_colour_mode = picture.four_colour_mode;
    header.four_colour_background = picture.four_colour_background;
    // The label is cut or padded with spaces to the field's size, upper-cased, and any code
    // outside label_lowest..label_highest becomes a space.
    for (size_t i = 0; i < sizeof header.label_text; ++i) {
        int code = i < picture.label.size()
                       ? std::toupper(static_cast<unsigned char>(picture.label[i]))
                       : ' ';
        bool fits = code >= label_lowest && code <= label_highest;
        header.label_text[i] = static_cast<uint8_t>(fits ? code : ' ');
    }

    // check_0 is free: put its copy somewhere inside the stream, or nowhere when it is empty.
    int32_t reach = std::min<int32_t>(copy_index_bound, static_cast<int32_t>(data.size()));
    // check_0 is below reach, so it names a stream position: a 10-byte stream with a larger bound
    // gives (hash >> 16) % 10. An empty stream gets 255, and the loop below writes nothing.
    header.check_0 = static_cast<uint8_t>(reach == 0 ? 255 : (hash >> 16) % reach);
    uint8_t chain[3];
    // The three other checks come from check_0 and the name.
    expected_chain(header.check_0, name, chain);
    header.check_1 = chain[0];
    header.check_2 = chain[1];
    header.check_3 = chain[2];
    const uint8_t checks[4] = {header.check_0, header.check_1, header.check_2, header.check_3};

    bytes.assign(grf_header_size, 0);
    encode_grf_header(header, bytes.data());
    // Before stream byte i, each check whose position equals i is inserted, check_0 first and then
    // 1 to 3. Only positions below copy_index_bound are tested, and a position at or past the
    // stream's end gets no copy.
    for (size_t i = 0; i < data.size(); ++i) {
        auto index = static_cast<int32_t>(i);
        if (index < copy_index_bound) {
            if (index == checks[0]) {
                bytes.push_back(checks[0]);
            }
            for (int k = 1; k < 4; ++k) {
                if (index == copy_positions[k - 1]) {
                    bytes.push_back(checks[k]);
                }
            }
        }
        bytes.push_back(data[i]);
    }
    // The fill seeds follow the stream, each as grf_seed_size bytes.
    for (const FillSeed& seed : picture.seeds) {
        uint8_t record[grf_seed_size];
        encode_fill_seed(seed, record);
        bytes.insert(bytes.end(), record, record + grf_seed_size);
    }
    return true;
}
