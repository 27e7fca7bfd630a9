// Names of picture files: which names the game lists, and the name a photo's picture gets.
#pragma once

#include <string>
#include <vector>

// NAME.GRF in any case: up to 8 letters, digits, '_' or '-', then .GRF.
bool is_picture_file_name(const std::string& name);

// An upper-case NAME.GRF made from a photo's file name (the path's last part, its extension
// dropped, letters, digits, '_' and '-' kept), different from every one of `taken` in any case.
// Empty only when all such names are taken.
std::string picture_name_for(const std::string& photo_path, const std::vector<std::string>& taken);
