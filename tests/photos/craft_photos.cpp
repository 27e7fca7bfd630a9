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
        return 0;
    }
    for (const crafted::NamedPhoto& photo : crafted::every_kind()) {
        crafted::write(folder + photo.name, photo.bytes);
    }
    return 0;
}
