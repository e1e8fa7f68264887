#include "platform/terminal/type_ahead.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(TypeAhead, HoldsFifteenKeysInOrderAndDropsWhatComesBeyond) {
  TypeAhead buffer;
  for (uint8_t code = 'a'; code < 'a' + 20; ++code) EXPECT_EQ(buffer.push(KeyEvent{code, 0}), code < 'a' + 15);
  for (uint8_t code = 'a'; code < 'a' + 15; ++code) EXPECT_EQ(buffer.take(), (KeyEvent{code, 0}));
  // None of the refused keys was queued late.
  EXPECT_FALSE(buffer.take());
  // Room again once read.
  EXPECT_TRUE(buffer.push(KeyEvent{0, 72}));
  EXPECT_EQ(buffer.take(), (KeyEvent{0, 72}));
}

// Keys handed over whole may fill it beyond 15; keys typed ahead find it full then.
TEST(TypeAhead, DeliveredKeysAreNeverDroppedAndLeaveNoRoomForTypedOnes) {
  TypeAhead buffer;
  for (uint8_t code = 'a'; code < 'a' + 20; ++code) buffer.deliver(KeyEvent{code, 0});
  EXPECT_FALSE(buffer.push(KeyEvent{'z', 0}));
  for (uint8_t code = 'a'; code < 'a' + 20; ++code) EXPECT_EQ(buffer.take(), (KeyEvent{code, 0}));
  EXPECT_TRUE(buffer.empty());
}

}  // namespace
}  // namespace platform
