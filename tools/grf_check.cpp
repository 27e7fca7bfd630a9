// `vorlan-grf check`: what a picture file holds, and each test of the integrity check that it
// fails, read by the game's own reader.
#include <cstdio>
#include <string>

#include "grf_tool.h"
#include "machine/files.h"
#include "picture/grf_reader.h"

namespace {

// One line is printed for each set bit in the failure masks that `found` holds; a mask with no
// bits set prints nothing.
void print_failures(const GrfHeader& header, const GrfIntegrity& found, const std::string& name) {
    const char* const signature_names[4] = {"signature_a", "signature_b", "signature_c",
                                            "signature_d"};
    const int16_t signatures[4] = {header.signature_a, header.signature_b, header.signature_c,
                                   header.signature_d};
    // Bit i stands for signature i. The first two signatures are compared with first_threshold and
    // the last two with second_threshold; an even index must be above its threshold and an odd one
    // below. For example, bit 1 means signature_b is not below first_threshold.
    for (int i = 0; i < 4; ++i) {
        if (found.signature_failures >> i & 1) {
            int threshold =
                i < 2 ? grf_integrity::first_threshold : grf_integrity::second_threshold;
            std::printf("  FAILED %s %d is not %s %d\n", signature_names[i], signatures[i],
                        i % 2 == 0 ? "above" : "below", threshold);
        }
    }
    // The label has one bit for each of its 14 bytes.
    for (int i = 0; i < 14; ++i) {
        if (found.label_failures >> i & 1) {
            std::printf("  FAILED label byte %d (code %d) is outside %d..%d\n", i,
                        header.label_text[i], grf_integrity::label_lowest,
                        grf_integrity::label_highest);
        }
    }
    uint8_t chain[3];
    // The expected chain is worked out again from check_0 and the file's own name, so the message
    // can show the value wanted: chain[k - 1] is the expected check_k. Renaming a file therefore
    // changes what it must hold.
    grf_integrity::expected_chain(header.check_0, name.c_str(), chain);
    const uint8_t checks[4] = {header.check_0, header.check_1, header.check_2, header.check_3};
    const char* const links[3] = {"the length of the name", "its first character",
                                  "its second character"};
    for (int k = 1; k < 4; ++k) {
        // Bit k − 1 stands for check_k. For example, bit 0 means check_1 does not follow from
        // check_0 and the length of the name.
        if (found.chain_failures >> (k - 1) & 1) {
            std::printf("  FAILED check_%d is %d, not %d as check_%d and %s make it for %s\n", k,
                        checks[k], chain[k - 1], k - 1, links[k - 1], name.c_str());
        }
    }
    // Bit k here means the stream's copy of check_k differs from it or is missing.
    for (int k = 0; k < 4; ++k) {
        if (found.copy_failures >> k & 1) {
            std::printf("  FAILED the copy of check_%d in the stream differs or is missing\n", k);
        }
    }
}

}  // namespace

int grf_check(const char* in) {
    machine::FileReader file;
    if (!file.open(in)) {
        return tool_error(std::string("cannot open ") + in);
    }
    const std::string name = file_name_of(in);
    // The name is passed because the chain test depends on it, just as it does for the game.
    const GrfContents contents = read_grf_contents(file, name.c_str());
    file.close();

    const GrfHeader& header = contents.header;
    const GrfStreamCounts& counts = contents.counts;
    const GrfIntegrity& found = contents.integrity;
    std::printf("%s\n", in);
    std::printf("  stream_length %d  start %d,%d  right_edge %d  bottom_limit %d\n",
                header.stream_length, header.start_x, header.start_y, header.right_edge,
                header.bottom_limit);
    std::printf("  signatures %d %d %d %d\n", header.signature_a, header.signature_b,
                header.signature_c, header.signature_d);
    std::printf("  background_colour %d  palette", header.background_colour);
    for (uint8_t value : header.palette) {
        std::printf(" %d", value);
    }
    std::printf("\n  four_colour_mode %d  four_colour_background %d\n", header.four_colour_mode,
                header.four_colour_background);
    std::printf("  label \"");
    for (uint8_t code : header.label_text) {
        // Non-printable label bytes are shown as '?' so the line stays readable.
        std::putchar(code >= 32 && code < 127 ? code : '?');
    }
    std::printf("\"\n  checks %d %d %d %d\n", header.check_0, header.check_1, header.check_2,
                header.check_3);
    std::printf(
        "  stream: %d data bytes in %d items (%d literals, %d runs), %d rows, %d outline "
        "pixels, %d check copies\n",
        counts.data_bytes, counts.items, counts.literals, counts.runs, counts.rows,
        contents.outline_pixels, __builtin_popcount(found.copies_read));
    if (counts.missing_bytes > 0) {
        std::printf("  the file ends inside the stream: %d data bytes missing\n",
                    counts.missing_bytes);
    }
    std::printf("  seeds: %zu", contents.seeds.size());
    if (contents.trailing_bytes > 0) {
        std::printf(", and %d bytes after the last one", contents.trailing_bytes);
    }
    std::printf("\n");
    print_failures(header, found, name);
    // The exit status depends only on mismatch_count: 2 if there is any mismatch, 0 otherwise.
    if (found.mismatch_count != 0) {
        std::printf("  fails the integrity test: %d mismatches\n", found.mismatch_count);
        return 2;
    }
    std::printf("  passes\n");
    return 0;
}
