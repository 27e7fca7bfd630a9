// JPEG photos through libjpeg: reduced by its own scaling as they are decoded, in a memory
// limit it is told, CMYK turned into RGB, and a file cut short or damaged refused rather than
// shown in part.
// libjpeg's header needs size_t and FILE declared before it.
#include <cstddef>
#include <cstdio>
// clang-format off
#include <jpeglib.h>
#include <jerror.h>
// clang-format on

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <string>
#include <vector>

#include "host/images/photo_decoders.h"
#include "host/photo_orientation.h"

namespace host::photo {
namespace {

// libjpeg reports errors by a jump; the functions that may jump hold no objects with
// destructors.
struct JpegFailure {
    jpeg_error_mgr manager;  // first, as libjpeg sees only this
    std::jmp_buf jump;
    const char* reason;
};

struct JpegProgress {
    jpeg_progress_mgr manager;  // first
    const Decoding* decoding;
    int most_scans;
};

const char* const too_many_scans =
    "the JPEG is made of more scans than a photo needs; save it again as a plain JPEG";
const char* const too_large_progressive =
    "a progressive JPEG this large needs more memory than a photo may take; save it as a "
    "baseline JPEG or smaller";

[[noreturn]] void give_up(j_common_ptr info, const char* reason) {
    JpegFailure* failure = reinterpret_cast<JpegFailure*>(info->err);
    failure->reason = reason;
    std::longjmp(failure->jump, 1);
}

void jpeg_failed(j_common_ptr info) {
    switch (info->err->msg_code) {
        case JERR_OUT_OF_MEMORY:
            give_up(info, no_memory);
        case JERR_NO_BACKING_STORE:
            give_up(info, too_large_progressive);
        case JERR_INPUT_EOF:
            give_up(info, incomplete);
        default:
            give_up(info, damaged);
    }
}

// Warnings that mean the picture would come out in part or garbled end the reading; the rest
// (extra bytes between markers, odd versions) are harmless and let pass.
void jpeg_message(j_common_ptr info, int level) {
    if (level != -1) {
        return;
    }
    switch (info->err->msg_code) {
        // Data that stops at a marker before the picture is done is a file cut and closed again.
        case JWRN_JPEG_EOF:
        case JWRN_HIT_MARKER:
            give_up(info, incomplete);
        case JWRN_MUST_RESYNC:
        case JWRN_HUFF_BAD_CODE:
        case JWRN_ARITH_BAD_CODE:
            give_up(info, damaged);
        default:
            break;
    }
}

// Called as scans and rows come in: where a photo being read can be given up, and where a
// progressive photo of endless scans is stopped.
void jpeg_progressed(j_common_ptr info) {
    const JpegProgress* progress = reinterpret_cast<const JpegProgress*>(info->progress);
    if (progress->decoding->abandoned()) {
        give_up(info, given_up);
    }
    if (reinterpret_cast<j_decompress_ptr>(info)->input_scan_number > progress->most_scans) {
        give_up(info, too_many_scans);
    }
}

// The bytes the whole-photo coefficient buffer of a progressive or multi-scan JPEG takes.
long long coefficient_bytes(j_decompress_ptr info) {
    long long bytes = 0;
    for (int c = 0; c < info->num_components; ++c) {
        const jpeg_component_info& component = info->comp_info[c];
        bytes += static_cast<long long>(component.width_in_blocks) * component.height_in_blocks *
                 static_cast<long long>(sizeof(JBLOCK));
    }
    return bytes;
}

struct Start {
    const char* refusal = nullptr;  // a refusal from the header, before any decoding
    std::string size_refusal;
    bool cmyk = false;
    bool inverted = false;
    int orientation = 1;
};

bool jpeg_start(j_decompress_ptr info, JpegFailure* failure, jpeg_progress_mgr* progress,
                const Decoding* decoding, Start* start) {
    if (setjmp(failure->jump)) {
        return false;
    }
    jpeg_create_decompress(info);
    info->progress = progress;
    jpeg_stdio_src(info, decoding->file);
    jpeg_save_markers(info, JPEG_APP0 + 1, 0xFFFF);
    jpeg_read_header(info, TRUE);
    const PhotoRequest& request = decoding->request;
    start->size_refusal = size_refusal(info->image_width, info->image_height, request.limits);
    if (!start->size_refusal.empty()) {
        return false;
    }
    if (jpeg_has_multiple_scans(info) &&
        coefficient_bytes(info) > static_cast<long long>(request.limits.working_memory)) {
        start->refusal = too_large_progressive;
        return false;
    }
    for (jpeg_saved_marker_ptr marker = info->marker_list; marker != nullptr;
         marker = marker->next) {
        if (marker->marker == JPEG_APP0 + 1) {
            start->orientation = exif_orientation(marker->data, marker->data_length);
            if (start->orientation != 1) {
                break;
            }
        }
    }
    // libjpeg gives CMYK as it is stored; it becomes RGB row by row. Adobe's programs store
    // it inverted, and say so by their marker.
    start->cmyk = info->jpeg_color_space == JCS_CMYK || info->jpeg_color_space == JCS_YCCK;
    start->inverted = start->cmyk && info->saw_Adobe_marker;
    info->out_color_space = start->cmyk ? JCS_CMYK : JCS_RGB;
    // libjpeg shrinks by n/8 as it decodes, at little cost: the least that keeps the size asked.
    const double scale = std::max(request.width / static_cast<double>(info->image_width),
                                  request.height / static_cast<double>(info->image_height));
    info->scale_num = static_cast<unsigned>(std::clamp(std::ceil(scale * 8), 1.0, 8.0));
    info->scale_denom = 8;
    info->mem->max_memory_to_use = static_cast<long>(request.limits.working_memory);
    jpeg_start_decompress(info);
    return true;
}

bool jpeg_rows(j_decompress_ptr info, JpegFailure* failure, uint8_t* row, uint8_t* rgb, bool cmyk,
               bool inverted, RowReducer* reducer) {
    if (setjmp(failure->jump)) {
        return false;
    }
    while (info->output_scanline < info->output_height) {
        JSAMPROW rows[1] = {row};
        if (jpeg_read_scanlines(info, rows, 1) != 1) {
            give_up(reinterpret_cast<j_common_ptr>(info), incomplete);
        }
        if (cmyk) {
            for (JDIMENSION x = 0; x < info->output_width; ++x) {
                const uint8_t* ink = row + 4 * x;
                for (int c = 0; c < 3; ++c) {
                    const unsigned colour = inverted ? ink[c] : 255 - ink[c];
                    const unsigned black = inverted ? ink[3] : 255 - ink[3];
                    rgb[3 * x + c] = static_cast<uint8_t>((colour * black + 127) / 255);
                }
            }
            reducer->add_row(rgb);
        } else {
            reducer->add_row(row);
        }
    }
    return true;
}

// Destroys the decompressor whichever way the reading ends.
struct JpegGuard {
    jpeg_decompress_struct* info;
    // Safe also when creating it failed: nothing is freed then.
    ~JpegGuard() { jpeg_destroy_decompress(info); }
};

}  // namespace

bool decode_jpeg(Decoding& decoding) {
    jpeg_decompress_struct info{};
    JpegFailure failure{};
    info.err = jpeg_std_error(&failure.manager);
    failure.manager.error_exit = jpeg_failed;
    failure.manager.emit_message = jpeg_message;
    JpegProgress progress{};
    progress.manager.progress_monitor = jpeg_progressed;
    progress.decoding = &decoding;
    progress.most_scans = decoding.request.limits.most_jpeg_scans;
    JpegGuard guard{&info};
    Start start;
    if (!jpeg_start(&info, &failure, &progress.manager, &decoding, &start)) {
        decoding.reason = !start.size_refusal.empty() ? start.size_refusal
                          : start.refusal != nullptr  ? start.refusal
                          : failure.reason != nullptr ? failure.reason
                                                      : damaged;
        return false;
    }
    const int width = static_cast<int>(info.output_width);
    const int height = static_cast<int>(info.output_height);
    std::vector<uint8_t> row(static_cast<size_t>(width) * info.output_components);
    std::vector<uint8_t> rgb(start.cmyk ? static_cast<size_t>(width) * 3 : 0);
    RowReducer reducer(width, height, reduction_for(width, height, decoding.request),
                       decoding.image);
    if (!jpeg_rows(&info, &failure, row.data(), rgb.data(), start.cmyk, start.inverted, &reducer)) {
        decoding.reason = failure.reason != nullptr ? failure.reason : damaged;
        return false;
    }
    reducer.finish();
    apply_orientation(decoding.image, start.orientation);
    return true;
}

}  // namespace host::photo
