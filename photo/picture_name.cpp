// Names of picture files.
#include "photo/picture_name.h"

#include <algorithm>
#include <cctype>

namespace {

// The cast keeps bytes above 127 from reaching toupper as negative values.
char upper(char c) {
    return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

bool name_character(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-';
}

bool same_name(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return upper(x) == upper(y); });
}

}  // namespace

bool is_picture_file_name(const std::string& name) {
    const size_t dot = name.find('.');
    // The first dot ends the stem, so the stem holds 1 to 8 characters and no dot, and all after
    // it must be .GRF in any case: A.B.GRF fails.
    if (dot == std::string::npos || dot == 0 || dot > 8 || !same_name(name.substr(dot), ".GRF")) {
        return false;
    }
    return std::all_of(name.begin(), name.begin() + static_cast<long>(dot), name_character);
}

std::string picture_name_for(const std::string& photo_path, const std::vector<std::string>& taken) {
    // With no slash, npos + 1 wraps to 0 and the whole path is the file.
    std::string file = photo_path.substr(photo_path.find_last_of('/') + 1);
    const size_t dot = file.rfind('.');
    // A dot at position 0 is kept, so .jpg yields the stem JPG.
    if (dot != std::string::npos && dot > 0) {
        file.resize(dot);
    }
    std::string stem;
    for (char c : file) {
        if (name_character(c) && stem.size() < 8) {
            stem += upper(c);
        }
    }
    if (stem.empty()) {
        stem = "PHOTO";
    }
    auto is_taken = [&](const std::string& name) {
        return std::any_of(taken.begin(), taken.end(),
                           [&](const std::string& other) { return same_name(name, other); });
    };
    if (!is_taken(stem + ".GRF")) {
        return stem + ".GRF";
    }
    // A number at the end of the stem, shortening it to keep 8 characters.
    for (int number = 2; number < 100000000; ++number) {
        const std::string suffix = std::to_string(number);
        const std::string name = stem.substr(0, 8 - suffix.size()) + suffix + ".GRF";
        if (!is_taken(name)) {
            return name;
        }
    }
    return "";
}
