// The fuzzing harness's run, on seeded random and damaged images in the normal build: no
// image, whatever its bytes, crashes INSTALL or makes it run without end.
#include "install/fuzz/image_fuzz.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "install/product/product_image.h"

namespace install {
namespace {

std::vector<uint8_t> productWithKeys(std::mt19937& random) {
  const auto image = productScriptImage();
  std::vector<uint8_t> input(image.begin(), image.end());
  const char keys[] = "\rNy\x1B\r\0\x3B\r \rY";
  for (int i = 0; i < 40; ++i) input.push_back(static_cast<uint8_t>(keys[random() % (sizeof keys - 1)]));
  return input;
}

TEST(ImageFuzz, DamagedProductImagesEndByThemselves) {
  std::mt19937 random(1994);
  for (int round = 0; round < 150; ++round) {
    std::vector<uint8_t> input = productWithKeys(random);
    const int damage = 1 + static_cast<int>(random() % 40);
    for (int i = 0; i < damage; ++i) {
      input[32 + random() % (SCRIPT_IMAGE_SIZE - 32)] = static_cast<uint8_t>(random());
    }
    fuzz::runImageInput(input);
  }
}

TEST(ImageFuzz, RandomImagesEndByThemselves) {
  std::mt19937 random(330);
  for (int round = 0; round < 60; ++round) {
    std::vector<uint8_t> input(SCRIPT_IMAGE_SIZE + 64);
    for (auto& byte : input) byte = static_cast<uint8_t>(random());
    // Mostly real opcodes, so that the steps themselves get random operands.
    for (int pc = 0; pc < INSTRUCTION_AREA_SIZE; pc += INSTRUCTION_SIZE) {
      input[INSTRUCTION_AREA_OFFSET + pc] = static_cast<uint8_t>(55 + random() % 80);
    }
    fuzz::runImageInput(input);
  }
}

}  // namespace
}  // namespace install
