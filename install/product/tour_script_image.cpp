#include "install/product/tour_script_image.h"

namespace install {

// Defined in the source zorta-asm makes from tour.zis and the product's messages.
extern const uint8_t TOUR_SCRIPT_IMAGE[SCRIPT_IMAGE_SIZE];

std::span<const uint8_t, SCRIPT_IMAGE_SIZE> tourScriptImage() {
  return std::span<const uint8_t, SCRIPT_IMAGE_SIZE>(TOUR_SCRIPT_IMAGE, SCRIPT_IMAGE_SIZE);
}

}  // namespace install
