// The script image as it is laid out, and the reader over it.
#include "install/script_image.h"

#include <gtest/gtest.h>

namespace install {
namespace {

TEST(ScriptImage, ASpareImageHoldsNoInstructionsTextsOrMessages) {
  const ScriptImage image;
  EXPECT_EQ(image.instruction(0).opcode, 0xFF);
  EXPECT_EQ(image.poolByte(979), 0xFD);
  EXPECT_EQ(image.stringText(0), "");
  EXPECT_EQ(image.messageText(83), "");
}

}  // namespace
}  // namespace install
