// A photo file becomes a picture file: read, converted and written, either under a given path
// or under a name of its own in a folder. Shared by `vorlan-grf make` and a photo dropped on
// the game's window.
#pragma once

#include <string>

#include "host/image_file.h"
#include "photo/photo_to_picture.h"

// Reads the photo at `photo_path` and makes the picture bound to `name` (NAME.GRF), within
// `limits`; a photo is given up when `abandon` is set.
bool picture_from_photo_file(const std::string& photo_path, const std::string& name,
                             const PictureSettings& settings, MadePicture& made, std::string& error,
                             const host::PhotoLimits& limits = {},
                             const std::atomic<bool>* abandon = nullptr);

// Makes the picture of the photo at `photo_path` and writes it into `folder` (made when
// missing) under a new name taken from the photo's, never over a file already there.
// `written_path` is where it went. False with a one-line reason, nothing written.
// Nothing is written once `abandon` is set.
bool import_photo(const std::string& photo_path, const std::string& folder,
                  const PictureSettings& settings, std::string& written_path, MadePicture& made,
                  std::string& error, const std::atomic<bool>* abandon = nullptr);
