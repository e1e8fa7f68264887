// The tour image that ZTTOUR.EXE carries: its message table is the product's, byte for
// byte, so its panels and viewer lines read as the product's do.
#include "install/product/tour_script_image.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "install/product/product_image.h"

namespace install {
namespace {

TEST(TourImage, TheMessageTableIsTheProducts) {
  const auto tour = tourScriptImage().subspan(MESSAGE_TABLE_OFFSET, MESSAGE_COUNT * MESSAGE_ENTRY_SIZE);
  const auto product = productScriptImage().subspan(MESSAGE_TABLE_OFFSET, MESSAGE_COUNT * MESSAGE_ENTRY_SIZE);
  EXPECT_TRUE(std::equal(tour.begin(), tour.end(), product.begin(), product.end()));
  const ScriptImage tourImage(tourScriptImage());
  const ScriptImage productImage(productScriptImage());
  for (int entry = 0; entry < MESSAGE_COUNT; ++entry) {
    EXPECT_EQ(tourImage.messageText(entry), productImage.messageText(entry)) << "message " << entry;
  }
}

// The tour is its own script, not the product's with the product's messages.
TEST(TourImage, TheStepsAreTheToursOwn) {
  const auto tour = tourScriptImage().first(MESSAGE_TABLE_OFFSET);
  const auto product = productScriptImage().first(MESSAGE_TABLE_OFFSET);
  EXPECT_FALSE(std::equal(tour.begin(), tour.end(), product.begin(), product.end()));
}

}  // namespace
}  // namespace install
