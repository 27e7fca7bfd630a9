// Whole files in a folder: what a folder holds, making one, and writing a file whole.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace host {

// The names of the entries of `folder` (empty when it cannot be read).
std::vector<std::string> names_in_folder(const std::string& folder);

// Makes `folder` and its parents when missing. False with a reason when it is not a folder
// afterwards.
bool make_folder(const std::string& folder, std::string& error);

// Writes `bytes` to `path`. With `only_new`, a file already there is left alone and reported
// as an error. A write that fails leaves what was there and no partial file.
bool write_whole_file(const std::string& path, const std::vector<uint8_t>& bytes, bool only_new,
                      std::string& error);

}  // namespace host
