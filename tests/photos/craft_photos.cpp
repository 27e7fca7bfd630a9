// Writes the crafted photos into a folder, for the fuzzer's seeds, the measuring script and the
// browser's tests: `craft-photos FOLDER` for every kind, `--large` for 12-megapixel photos of
// each format and the costliest files a limit lets through.
#include <cstdio>
#include <cstring>
#include <string>

#include "photos/crafted_photos.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: craft-photos FOLDER [--large]\n");
        return 2;
    }
    const std::string folder = std::string(argv[1]) + "/";
    if (argc > 2 && std::strcmp(argv[2], "--large") == 0) {
        const host::RgbImage photo = crafted::grainy(4000, 3000);
        crafted::JpegOptions progressive;
        progressive.progressive = true;
        crafted::write(folder + "12mp.png", crafted::png(photo));
        crafted::write(folder + "12mp-interlaced.png", crafted::png(photo, true));
        crafted::write(folder + "12mp.jpg", crafted::jpeg(photo));
        crafted::write(folder + "12mp-progressive.jpg", crafted::jpeg(photo, progressive));
        crafted::write(folder + "12mp.webp", crafted::webp(photo));
        crafted::write(folder + "12mp.svg", crafted::svg(4000, 3000));
        crafted::write(folder + "zeros-200mp.png", crafted::png_of_zeros(16000, 12500));
        crafted::write(folder + "zeros-200mp-1bit.png", crafted::png_of_zeros(16000, 12500, 1));
        crafted::write(folder + "zeros-20000x20000.png", crafted::png_of_zeros(20000, 20000));
        // Drawings as large as an SVG may be, of the shapes that cost the most to draw.
        std::string rects, curves, strokes;
        while (rects.size() < 250'000) {
            rects += "<rect width=\"100\" height=\"100\" fill=\"#C80000\" opacity=\"0.5\"/>\n";
        }
        while (curves.size() < 250'000) {
            curves += "C 9e6 -9e6 -9e6 9e6 50 50 ";
        }
        while (strokes.size() < 250'000) {
            strokes += "L 90 10 L 10 90 ";
        }
        const std::string open =
            "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" "
            "height=\"100\">\n";
        crafted::write(folder + "svg-rects.svg", open + rects + "</svg>\n");
        crafted::write(folder + "svg-curves.svg",
                       open + "<path fill=\"#C80000\" d=\"M 50 50 " + curves + "Z\"/>\n</svg>\n");
        crafted::write(folder + "svg-strokes.svg",
                       open + "<path fill=\"none\" stroke=\"#0000C8\" stroke-width=\"1e6\" " +
                           "stroke-linejoin=\"round\" d=\"M 10 10 " + strokes + "\"/>\n</svg>\n");
        return 0;
    }
    for (const crafted::NamedPhoto& photo : crafted::every_kind()) {
        crafted::write(folder + photo.name, photo.bytes);
    }
    return 0;
}
