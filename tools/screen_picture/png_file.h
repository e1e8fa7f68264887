#pragma once
// Pictures as PNG files (8-bit RGB, through libpng). Pictures are compared by their decoded
// pixels, never by the file's bytes, which another libpng may compress differently.

#include <string>

#include "tools/screen_picture/picture.h"
#include "tools/screen_picture/picture_error.h"

namespace tools {

// Throws PictureError naming the file when it cannot be written.
void writePng(const Picture& picture, const std::string& path);

// Any PNG, converted to 8-bit RGB. Throws PictureError naming the file when it cannot be read.
Picture readPng(const std::string& path);

}  // namespace tools
