#include "install/product/product_image.h"

namespace install {

// Defined in the source zorta-asm makes from zorta330.zis.
extern const uint8_t PRODUCT_SCRIPT_IMAGE[SCRIPT_IMAGE_SIZE];

std::span<const uint8_t, SCRIPT_IMAGE_SIZE> productScriptImage() {
  return std::span<const uint8_t, SCRIPT_IMAGE_SIZE>(PRODUCT_SCRIPT_IMAGE, SCRIPT_IMAGE_SIZE);
}

}  // namespace install
