#pragma once
// The script image of the sample install disk's tour (ZTTOUR.EXE): tour.zis with the
// product's message table after it, assembled at build time into a constant array.

#include <cstdint>
#include <span>

#include "install/image/script_image.h"

namespace install {

std::span<const uint8_t, SCRIPT_IMAGE_SIZE> tourScriptImage();

}  // namespace install
