// Photos made by the tests, through the same libraries the game reads them with, and by hand
// where a library would refuse to write what a hostile file holds.
#include "photos/crafted_photos.h"

#include <cstddef>
#include <cstdio>
// clang-format off
#include <jpeglib.h>
// clang-format on
#include <png.h>
#include <webp/encode.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <stdexcept>

namespace crafted {
namespace {

// Most significant byte first, the order of PNG lengths, CRCs and IHDR fields: 0x01020304 becomes
// 01 02 03 04.
void put32(Bytes& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<uint8_t>(value >> shift));
    }
}

// Low byte first, the order the GIF and BMP headers below use: 300 becomes 2C 01.
void put16le(Bytes& out, unsigned value) {
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

// Low half first, so all four bytes come out least significant first.
void put32le(Bytes& out, uint32_t value) {
    put16le(out, value & 0xFFFF);
    put16le(out, value >> 16);
}

// A PNG chunk, its length as given (the data's own when `claimed` is 0).
void chunk(Bytes& out, const char* type, const Bytes& data, uint32_t claimed = 0) {
    // A claimed length lets a chunk announce more data than follows it, while the CRC still covers
    // the type and only the data actually written.
    put32(out, claimed != 0 ? claimed : static_cast<uint32_t>(data.size()));
    Bytes typed(type, type + 4);
    typed.insert(typed.end(), data.begin(), data.end());
    out.insert(out.end(), typed.begin(), typed.end());
    put32(out, static_cast<uint32_t>(crc32(0, typed.data(), static_cast<uInt>(typed.size()))));
}

Bytes png_signature() {
    return {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
}

// Thirteen bytes: width and height most significant byte first, then bit depth, colour type, two
// zero bytes and the interlace flag.
Bytes ihdr(int width, int height, int bit_depth, int colour_type, bool interlaced) {
    Bytes data;
    put32(data, static_cast<uint32_t>(width));
    put32(data, static_cast<uint32_t>(height));
    data.push_back(static_cast<uint8_t>(bit_depth));
    data.push_back(static_cast<uint8_t>(colour_type));
    data.push_back(0);
    data.push_back(0);
    data.push_back(interlaced ? 1 : 0);
    return data;
}

// `size` zero bytes deflated, made a piece at a time so that no large buffer is needed.
Bytes deflated_zeros(size_t size) {
    // Level 9 keeps the compressed stream tiny even when it inflates to hundreds of megabytes.
    z_stream stream{};
    deflateInit(&stream, 9);
    // One 64 KiB block of zeros is fed over and over, so memory use does not grow with the size
    // asked for.
    const Bytes zeros(1 << 16, 0);
    Bytes out;
    Bytes piece(1 << 16);
    size_t left = size;
    int flush = Z_NO_FLUSH;
    do {
        const size_t now = std::min<size_t>(left, zeros.size());
        left -= now;
        // Z_FINISH goes with the last piece only; with size 0 the first and only pass already
        // finishes, giving a complete empty stream.
        flush = left == 0 ? Z_FINISH : Z_NO_FLUSH;
        stream.next_in = const_cast<Bytef*>(zeros.data());
        stream.avail_in = static_cast<uInt>(now);
        // Output is drained in 64 KiB pieces until deflate leaves room in one, which means it has
        // taken all of this piece's input, or finished the stream under Z_FINISH.
        do {
            stream.next_out = piece.data();
            stream.avail_out = static_cast<uInt>(piece.size());
            deflate(&stream, flush);
            out.insert(out.end(), piece.data(), piece.data() + (piece.size() - stream.avail_out));
        } while (stream.avail_out == 0);
    } while (flush != Z_FINISH);
    deflateEnd(&stream);
    return out;
}

// libjpeg keeps only a pointer to manager, and the callbacks cast that pointer back to the whole
// struct, so manager has to stay the first member.
struct MemoryDestination {
    jpeg_destination_mgr manager;
    Bytes* out;
    Bytes buffer;
};

// Called from jpeg_start_compress: gives libjpeg a 64 KiB buffer to write into.
void destination_start(j_compress_ptr info) {
    auto* destination = reinterpret_cast<MemoryDestination*>(info->dest);
    destination->buffer.resize(1 << 16);
    info->dest->next_output_byte = destination->buffer.data();
    info->dest->free_in_buffer = destination->buffer.size();
}

// libjpeg calls this only when the whole buffer is full, so all of it is appended before the
// buffer is handed back; TRUE tells libjpeg the space was made without suspending.
boolean destination_full(j_compress_ptr info) {
    auto* destination = reinterpret_cast<MemoryDestination*>(info->dest);
    destination->out->insert(destination->out->end(), destination->buffer.begin(),
                             destination->buffer.end());
    info->dest->next_output_byte = destination->buffer.data();
    info->dest->free_in_buffer = destination->buffer.size();
    return TRUE;
}

// Called from jpeg_finish_compress: only the written part, the buffer size minus what is still
// free, is appended.
void destination_end(j_compress_ptr info) {
    auto* destination = reinterpret_cast<MemoryDestination*>(info->dest);
    destination->out->insert(
        destination->out->end(), destination->buffer.begin(),
        destination->buffer.begin() +
            static_cast<std::ptrdiff_t>(destination->buffer.size() - info->dest->free_in_buffer));
}

// A JPEG through libjpeg, `prepare` setting what differs after the defaults.
template <typename Prepare>
Bytes compress(const host::RgbImage& image, bool cmyk, Ink ink, Prepare prepare, int orientation) {
    Bytes out;
    jpeg_compress_struct info;
    jpeg_error_mgr error;
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    MemoryDestination destination{};
    destination.out = &out;
    destination.manager.init_destination = destination_start;
    destination.manager.empty_output_buffer = destination_full;
    destination.manager.term_destination = destination_end;
    info.dest = &destination.manager;
    info.image_width = static_cast<JDIMENSION>(image.width);
    info.image_height = static_cast<JDIMENSION>(image.height);
    info.input_components = cmyk ? 4 : 3;
    info.in_color_space = cmyk ? JCS_CMYK : JCS_RGB;
    // The defaults depend on in_color_space, so that is set first, and every change, prepare's
    // included, comes after this call, which would otherwise overwrite it.
    jpeg_set_defaults(&info);
    if (ink == Ink::cmyk_plain) {
        // libjpeg writes an Adobe marker for CMYK by default; the plain kind leaves it out, while
        // the Adobe kind keeps it and stores inverted values below.
        info.write_Adobe_marker = FALSE;
    }
    prepare(info);
    // Markers may be written only between jpeg_start_compress and the first scanline, hence the
    // EXIF block goes here.
    jpeg_start_compress(&info, TRUE);
    if (orientation != 0) {
        // An EXIF block of one entry, in Motorola order.
        const uint8_t exif[] = {
            'E', 'x', 'i', 'f',  0,    0, 'M', 'M', 0, 42, 0, 0, 0,
            8,   0,   1,   0x01, 0x12, 0, 3,   0,   0, 0,  1, 0, static_cast<uint8_t>(orientation),
            0,   0,   0,   0,    0,    0};
        jpeg_write_marker(&info, JPEG_APP0 + 1, exif, sizeof exif);
    }
    // One row is reused for every scanline, three bytes a pixel for RGB and four for CMYK.
    Bytes row(static_cast<size_t>(image.width) * (cmyk ? 4 : 3));
    for (int y = 0; y < image.height; ++y) {
        const uint8_t* rgb = &image.rgb[static_cast<size_t>(y) * image.width * 3];
        for (int x = 0; x < image.width; ++x) {
            if (!cmyk) {
                std::memcpy(&row[3 * x], rgb + 3 * x, 3);
                continue;
            }
            // Plain ink: a colour's value is (255 - ink) * (255 - black) / 255, black 55.
            for (int c = 0; c < 3; ++c) {
                // The +100 rounds as it scales 0..200 onto ink 255..0: channel 200 gives ink 0,
                // and (255 - 0) * 200 / 255 brings back 200; channel 0 gives ink 255 and brings
                // back 0.
                const int plain = 255 - (rgb[3 * x + c] * 255 + 100) / 200;
                // The Adobe kind stores each ink inverted as 255 - plain, just as its black of 200
                // is 255 - 55.
                row[4 * x + c] = static_cast<uint8_t>(ink == Ink::cmyk_plain ? plain : 255 - plain);
            }
            row[4 * x + 3] = ink == Ink::cmyk_plain ? 55 : 200;
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return out;
}

}  // namespace

// Red runs to column width / 2 - 1 and blue from there, so with an odd width blue gets the extra
// column: width 5 gives two red columns and three blue.
host::RgbImage halves(int width, int height) {
    host::RgbImage image;
    image.width = width;
    image.height = height;
    image.rgb.reserve(static_cast<size_t>(width) * height * 3);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool left = x < width / 2;
            image.rgb.push_back(left ? 200 : 0);
            image.rgb.push_back(0);
            image.rgb.push_back(left ? 0 : 200);
        }
    }
    return image;
}

// Colour type 2 at depth 8 is three bytes a pixel; raw collects every scanline, each led by its
// filter byte, for a single IDAT.
Bytes png(const host::RgbImage& image, bool interlaced) {
    Bytes out = png_signature();
    chunk(out, "IHDR", ihdr(image.width, image.height, 8, 2, interlaced));
    // Rows with filter 0; an interlaced file's are written by libpng's own rules of passes.
    Bytes raw;
    const size_t row_bytes = static_cast<size_t>(image.width) * 3;
    // Writes filter byte 0 and then only the listed columns of row y, so each row of an interlaced
    // pass holds that pass's pixels alone.
    auto add_row = [&](const std::vector<int>& columns, int y) {
        raw.push_back(0);
        for (int x : columns) {
            const uint8_t* pixel = &image.rgb[static_cast<size_t>(y) * row_bytes + x * 3];
            raw.insert(raw.end(), pixel, pixel + 3);
        }
    };
    if (!interlaced) {
        std::vector<int> all(image.width);
        for (int x = 0; x < image.width; ++x) {
            all[x] = x;
        }
        for (int y = 0; y < image.height; ++y) {
            add_row(all, y);
        }
    } else {
        // Pass p takes columns start_x + k * step_x of rows start_y + k * step_y: in an image 8
        // wide, the pass at index 1 holds column 4 only.
        static const int start_x[] = {0, 4, 0, 2, 0, 1, 0}, step_x[] = {8, 8, 4, 4, 2, 2, 1};
        static const int start_y[] = {0, 0, 4, 0, 2, 0, 1}, step_y[] = {8, 8, 8, 4, 4, 2, 2};
        for (int pass = 0; pass < 7; ++pass) {
            std::vector<int> columns;
            for (int x = start_x[pass]; x < image.width; x += step_x[pass]) {
                columns.push_back(x);
            }
            // A pass with no columns, such as index 1 in an image 4 wide, adds no rows and no
            // filter bytes at all.
            if (columns.empty()) {
                continue;
            }
            for (int y = start_y[pass]; y < image.height; y += step_y[pass]) {
                add_row(columns, y);
            }
        }
    }
    // compressBound gives room for the worst case, and compress2 sets size to the real length
    // before the trim.
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    Bytes packed(size);
    compress2(packed.data(), &size, raw.data(), static_cast<uLong>(raw.size()), 6);
    packed.resize(size);
    chunk(out, "IDAT", packed);
    chunk(out, "IEND", {});
    return out;
}

Bytes jpeg(const host::RgbImage& image, const JpegOptions& options) {
    // Any ink other than rgb writes four CMYK components.
    const bool cmyk = options.ink != Ink::rgb;
    return compress(
        image, cmyk, options.ink,
        [&](jpeg_compress_struct& info) {
            // TRUE forces baseline-compatible quantisation tables.
            jpeg_set_quality(&info, options.quality, TRUE);
            if (options.progressive) {
                jpeg_simple_progression(&info);
            }
            if (options.multi_scan) {
                // One sequential scan a component: the whole photo is held to be decoded.
                static jpeg_scan_info scans[4];
                for (int c = 0; c < info.num_components; ++c) {
                    // Each scan codes one component, c, over coefficients 0 to 63, without
                    // successive approximation.
                    scans[c] = {1, {c, 0, 0, 0}, 0, 63, 0, 0};
                }
                info.scan_info = scans;
                info.num_scans = info.num_components;
            }
        },
        options.orientation);
}

Bytes jpeg_of_many_scans(const host::RgbImage& image) {
    return compress(
        image, false, Ink::rgb,
        [](jpeg_compress_struct& info) {
            // Static so that scan_info stays valid until compression ends, and cleared first so
            // that a second call does not pile its scans onto the first's.
            static std::vector<jpeg_scan_info> scans;
            scans.clear();
            // The first scan carries the DC coefficients of all three components; every later scan
            // carries one AC coefficient of one component, 1 + 3 * 63 = 190 scans in all.
            scans.push_back({3, {0, 1, 2, 0}, 0, 0, 0, 0});
            for (int c = 0; c < 3; ++c) {
                for (int k = 1; k < 64; ++k) {
                    scans.push_back({1, {c, 0, 0, 0}, k, k, 0, 0});
                }
            }
            info.scan_info = scans.data();
            info.num_scans = static_cast<int>(scans.size());
        },
        0);
}

// Quality 90 for the lossy form, with a stride of width * 3 since the image is packed RGB; the
// encoder allocates the output, which is copied and then released with WebPFree.
Bytes webp(const host::RgbImage& image, bool lossless) {
    uint8_t* encoded = nullptr;
    const size_t size = lossless ? WebPEncodeLosslessRGB(image.rgb.data(), image.width,
                                                         image.height, image.width * 3, &encoded)
                                 : WebPEncodeRGB(image.rgb.data(), image.width, image.height,
                                                 image.width * 3, 90, &encoded);
    Bytes out(encoded, encoded + size);
    WebPFree(encoded);
    return out;
}

// The viewBox is fixed at 100 by 100 and preserveAspectRatio none stretches it, so the two rects
// fill the left and right halves whatever width and height are claimed.
std::string svg(int width, int height) {
    const std::string w = std::to_string(width), h = std::to_string(height);
    return "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + w +
           "\" height=\"" + h + "\" viewBox=\"0 0 100 100\" preserveAspectRatio=\"none\">\n" +
           "<rect x=\"0\" y=\"0\" width=\"50\" height=\"100\" fill=\"#C80000\"/>\n" +
           "<rect x=\"50\" y=\"0\" width=\"50\" height=\"100\" fill=\"#0000C8\"/>\n</svg>\n";
}

// The size is written twice, in the screen descriptor and again in the image descriptor, so both
// claim the same area while the image data is only a few bytes.
Bytes gif_claiming(int width, int height) {
    Bytes out = {'G', 'I', 'F', '8', '9', 'a'};
    put16le(out, static_cast<unsigned>(width));
    put16le(out, static_cast<unsigned>(height));
    const uint8_t rest[] = {0x80, 0, 0, 0, 0, 0, 255, 255, 255, 0x2C, 0, 0, 0, 0};
    out.insert(out.end(), rest, rest + sizeof rest);
    put16le(out, static_cast<unsigned>(width));
    put16le(out, static_cast<unsigned>(height));
    const uint8_t data[] = {0, 2, 2, 0x44, 0x01, 0, 0x3B};
    out.insert(out.end(), data, data + sizeof data);
    return out;
}

Bytes bmp_claiming(int width, int height) {
    Bytes out = {'B', 'M'};
    put32le(out, 154);
    put32le(out, 0);
    put32le(out, 54);
    put32le(out, 40);
    put32le(out, static_cast<uint32_t>(width));
    put32le(out, static_cast<uint32_t>(height));
    put16le(out, 1);
    put16le(out, 24);
    for (int i = 0; i < 6; ++i) {
        put32le(out, 0);
    }
    // The header claims width by height, yet the file ends at 154 bytes, the same number written
    // right after the two letters, everything after the header filled with 0x7F.
    out.resize(154, 0x7F);
    return out;
}

// A binary P6 header with a maximum of 255 promises width * height * 3 bytes, but only 64 follow.
Bytes pnm_claiming(int width, int height) {
    const std::string header =
        "P6\n" + std::to_string(width) + " " + std::to_string(height) + "\n255\n";
    Bytes out(header.begin(), header.end());
    out.resize(out.size() + 64, 0x40);
    return out;
}

Bytes png_claiming(int width, int height, bool interlaced) {
    Bytes out = png_signature();
    chunk(out, "IHDR", ihdr(width, height, 8, 2, interlaced));
    // The IDAT inflates to just 64 zero bytes, a tiny part of the rows the IHDR promises.
    chunk(out, "IDAT", deflated_zeros(64));
    chunk(out, "IEND", {});
    return out;
}

Bytes jpeg_claiming(int width, int height, bool progressive) {
    JpegOptions options;
    options.progressive = progressive;
    // A genuine 16 by 16 JPEG whose frame header alone is rewritten, so its scan data still
    // describes 16 by 16.
    Bytes out = jpeg(halves(16, 16), options);
    // The frame header's height and width, after its marker, length and precision.
    for (size_t i = 2; i + 8 < out.size(); ++i) {
        if (out[i] == 0xFF && (out[i + 1] == 0xC0 || out[i + 1] == 0xC2)) {
            out[i + 5] = static_cast<uint8_t>(height >> 8);
            out[i + 6] = static_cast<uint8_t>(height);
            out[i + 7] = static_cast<uint8_t>(width >> 8);
            out[i + 8] = static_cast<uint8_t>(width);
            break;
        }
    }
    return out;
}

Bytes png_of_zeros(int width, int height, int bit_depth) {
    Bytes out = png_signature();
    // Depth 8 is written as RGB, and any other depth as greyscale.
    const int colour_type = bit_depth == 8 ? 2 : 0;
    chunk(out, "IHDR", ihdr(width, height, bit_depth, colour_type, false));
    // One filter byte plus the row's bits rounded up to bytes: width 16000 at depth 1 gives 1 +
    // 2000 = 2001 bytes, at depth 8 RGB 1 + 48000.
    const size_t row_bytes =
        1 + (static_cast<size_t>(width) * (colour_type == 2 ? 3 : 1) * bit_depth + 7) / 8;
    // For 16000 by 12500 at depth 8 that is 48001 * 12500, about 600 MB of zeros inflated from a
    // small IDAT.
    chunk(out, "IDAT", deflated_zeros(row_bytes * height));
    chunk(out, "IEND", {});
    return out;
}

Bytes png_with_text_bomb(size_t inflated) {
    const Bytes good = png(halves(8, 8));
    // After the signature and IHDR (8 + 25 bytes).
    Bytes out(good.begin(), good.begin() + 33);
    // The keyword, its terminating zero and a zero compression method, ahead of the compressed
    // text.
    Bytes text = {'C', 'o', 'm', 'm', 'e', 'n', 't', 0, 0};
    if (inflated == 0) {
        text.resize(64, 'x');
        // Here 55 bytes of x follow the nine-byte header to make 64, while the length field claims
        // 0x7FFFFFFF.
        chunk(out, "zTXt", text, 0x7FFFFFFF);
    } else {
        const Bytes packed = deflated_zeros(inflated);
        text.insert(text.end(), packed.begin(), packed.end());
        chunk(out, "zTXt", text);
    }
    out.insert(out.end(), good.begin() + 33, good.end());
    return out;
}

Bytes xpm() {
    // A one-pixel XPM, plain text of another format, which every_kind stores under a .png name.
    const std::string text = "/* XPM */\nstatic char*x[]={\"1 1 1 1\",\"a c #FF0000\",\"a\"};\n";
    return Bytes(text.begin(), text.end());
}

Bytes cut(const Bytes& bytes, size_t kept) {
    // A kept count past the end returns the whole input.
    return Bytes(bytes.begin(),
                 bytes.begin() + static_cast<std::ptrdiff_t>(std::min(kept, bytes.size())));
}

void write(const std::string& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // A failure to open or to write shows in the stream state after the write and becomes an
    // exception naming the path.
    if (!out) {
        throw std::runtime_error("cannot write " + path);
    }
}

void write(const std::string& path, const std::string& text) {
    write(path, Bytes(text.begin(), text.end()));
}

}  // namespace crafted

namespace crafted {

host::RgbImage grainy(int width, int height) {
    host::RgbImage image = halves(width, height);
    // A fixed seed makes the grain the same on every run; the generator wraps modulo 2^32.
    uint32_t noise = 12345;
    for (uint8_t& value : image.rgb) {
        noise = noise * 1103515245 + 12345;
        // Bits 16 to 20 add 0 to 31, clamped at 255, so a red of 200 becomes 200 to 231.
        value = static_cast<uint8_t>(std::min(255u, value + ((noise >> 16) & 31)));
    }
    return image;
}

std::vector<NamedPhoto> every_kind() {
    // The third field of each entry says whether the file is read or refused; ztxt-bomb is marked
    // read, since only its text chunk is large.
    const host::RgbImage photo = halves(96, 64);
    JpegOptions progressive, multi_scan, portrait, adobe, plain;
    progressive.progressive = true;
    multi_scan.multi_scan = true;
    // Orientation 6 asks for a quarter turn, so a reader that applies it shows the halves as top
    // and bottom.
    portrait.orientation = 6;
    adobe.ink = Ink::cmyk_adobe_inverted;
    plain.ink = Ink::cmyk_plain;
    const Bytes good_png = png(photo), good_jpeg = jpeg(photo), good_webp = webp(photo);
    const std::string good_svg = svg(96, 64);
    return {
        {"halves.png", good_png, true},
        {"interlaced.png", png(photo, true), true},
        {"halves.jpg", good_jpeg, true},
        {"progressive.jpg", jpeg(photo, progressive), true},
        {"multi-scan.jpg", jpeg(photo, multi_scan), true},
        {"portrait-exif6.jpg", jpeg(photo, portrait), true},
        {"cmyk-adobe.jpg", jpeg(photo, adobe), true},
        {"cmyk-plain.jpg", jpeg(photo, plain), true},
        {"halves.webp", good_webp, true},
        {"lossless.webp", webp(photo, true), true},
        {"halves.svg", Bytes(good_svg.begin(), good_svg.end()), true},
        {"huge-drawing.svg",
         [] {
             // 30000 by 30000 is only claimed in the header; the file itself stays a few hundred
             // bytes.
             auto s = svg(30000, 30000);
             return Bytes(s.begin(), s.end());
         }(),
         true},
        {"gif-bomb.gif", gif_claiming(65535, 65535), false},
        {"gif-named.png", gif_claiming(40, 40), false},
        {"xpm-named.png", xpm(), false},
        {"bmp-bomb.bmp", bmp_claiming(36000, 36000), false},
        {"pnm-bomb.pnm", pnm_claiming(20000, 20000), false},
        {"png-bomb.png", png_claiming(65535, 65535, false), false},
        {"png-claims-190mp.png", png_claiming(13800, 13800, false), false},
        {"interlaced-bomb.png", png_claiming(13800, 13800, true), false},
        {"jpeg-bomb.jpg", jpeg_claiming(65500, 65500, false), false},
        {"jpeg-claims-190mp.jpg", jpeg_claiming(13800, 13800, false), false},
        {"progressive-bomb.jpg", jpeg_claiming(9000, 9000, true), false},
        {"progressive-claims-12mp.jpg", jpeg_claiming(4000, 3000, true), false},
        {"many-scans.jpg", jpeg_of_many_scans(photo), false},
        {"ztxt-bomb.png", png_with_text_bomb(64u << 20), true},
        {"ztxt-claims-2gib.png", png_with_text_bomb(0), false},
        {"cut.png", cut(good_png, good_png.size() / 2), false},
        {"cut.jpg", cut(good_jpeg, good_jpeg.size() / 2), false},
        {"cut.webp", cut(good_webp, good_webp.size() / 2), false},
        {"cut.svg", cut(Bytes(good_svg.begin(), good_svg.end()), good_svg.size() / 2), false},
        {"empty.jpg", {}, false},
    };
}

}  // namespace crafted
