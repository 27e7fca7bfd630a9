// Reading a GRF picture file: the header with its integrity tests, the check copies of the
// outline stream and the fill seeds.
#include "picture/grf_reader.h"

#include <cstring>
#include <type_traits>

// Always reads exactly 64 byte requests, whatever the file length, so that the outline stream that
// follows starts at the same place. `present` counts only the bytes that really came from the
// file.
GrfHeader GrfReader::read_header() {
    uint8_t bytes[grf_header_size];
    int present = 0;
    for (uint8_t& byte : bytes) {
        int value = next_byte();
        if (value >= 0) {
            ++present;
        }
        byte = value < 0 ? 255 : static_cast<uint8_t>(value);
    }
    GrfHeader header = decode_grf_header(bytes);

    // Sets the bit in whichever failure set it is given, casting back to that set's own width, and
    // counts one mismatch per failed test.
    auto fail = [this](auto& failures, int bit) {
        failures = static_cast<std::remove_reference_t<decltype(failures)>>(failures | 1u << bit);
        ++integrity_.mismatch_count;
    };

    const int16_t signatures[4] = {header.signature_a, header.signature_b, header.signature_c,
                                   header.signature_d};
    const int16_t thresholds[4] = {grf_integrity::first_threshold, grf_integrity::first_threshold,
                                   grf_integrity::second_threshold,
                                   grf_integrity::second_threshold};
    for (int i = 0; i < 4; ++i) {
        bool above = i % 2 == 0;
        // Even entries must lie strictly above their threshold and odd ones strictly below. A
        // signature_a equal to 11711 therefore fails.
        if (above ? !(signatures[i] > thresholds[i]) : !(signatures[i] < thresholds[i])) {
            fail(integrity_.signature_failures, i);
        }
    }

    for (int i = 0; i < 14; ++i) {
        uint8_t code = header.label_text[i];
        // A lower-case letter such as 'a' lies above 'Z' and fails.
        if (code < grf_integrity::label_lowest || code > grf_integrity::label_highest) {
            fail(integrity_.label_failures, i);
        }
    }

    // Kept in checks_ so that data_byte can compare the copies inside the stream against them.
    checks_[0] = header.check_0;
    checks_[1] = header.check_1;
    checks_[2] = header.check_2;
    checks_[3] = header.check_3;
    const uint8_t characters[3] = {
        static_cast<uint8_t>(std::strlen(name_)),
        grf_integrity::name_character(name_, 0),
        grf_integrity::name_character(name_, 1),
    };
    // check_k must equal combine(check_k-1, characters[k-1]), the same chain that expected_chain
    // builds.
    for (int k = 1; k < 4; ++k) {
        // A check byte that the file never held cannot pass, whatever 255 would give.
        bool cut_short = present <= grf_offset::check[k];
        // For a 57-byte file, `present` is 57: check_1 at offset 56 is still tested normally, but
        // check_2 at 58 fails.
        if (cut_short || checks_[k] != grf_integrity::combine(checks_[k - 1], characters[k - 1])) {
            fail(integrity_.chain_failures, k - 1);
        }
    }
    return header;
}

// Consumes one file byte that is not counted as a data byte. The -1 returned at end of file never
// equals a byte value, so a missing copy fails too.
void GrfReader::check_copy(int k, uint8_t expected) {
    integrity_.copies_read = static_cast<uint8_t>(integrity_.copies_read | 1u << k);
    int copy = next_byte();
    if (copy != expected) {
        integrity_.copy_failures = static_cast<uint8_t>(integrity_.copy_failures | 1u << k);
        ++integrity_.mismatch_count;
    }
}

bool GrfReader::read_seed(FillSeed& seed) {
    uint8_t bytes[grf_seed_size];
    // Once the file has ended, no read is attempted and `got` is 0.
    auto got = ended_ ? 0 : static_cast<int32_t>(file_.read_block(bytes, grf_seed_size));
    if (got < grf_seed_size) {
        ended_ = true;
        trailing_bytes_ = got;
        return false;
    }
    seed = decode_fill_seed(bytes);
    return true;
}
