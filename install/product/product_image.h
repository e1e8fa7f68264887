#pragma once
// The script image this product's INSTALL carries: zorta330.zis, assembled at build time
// into a constant array of the program's initialised data. `zorta-asm --into` can write
// another image over it in a built program file.

#include <cstdint>
#include <span>

#include "install/image/script_image.h"

namespace install {

std::span<const uint8_t, SCRIPT_IMAGE_SIZE> productScriptImage();

}  // namespace install
