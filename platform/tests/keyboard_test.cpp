#include "platform/keyboard.h"

#include <gtest/gtest.h>

#include "platform/virtual/scripted_keys.h"

namespace platform {
namespace {

TEST(Keyboard, ExtendedKeyReadByCharactersGivesZeroThenScanCode) {
  VirtualClock clock;
  ScriptedKeys keys(clock);
  Keyboard keyboard(keys);
  keys.type("{F1}a");
  EXPECT_EQ(keyboard.readCharacter(), 0);
  EXPECT_EQ(keyboard.readCharacter(), 59);
  EXPECT_EQ(keyboard.readCharacter(), 'a');
}

TEST(Keyboard, WholeKeyAfterHalfReadExtendedKeyIsItsScanCode) {
  VirtualClock clock;
  ScriptedKeys keys(clock);
  Keyboard keyboard(keys);
  keys.type("{Home}");
  EXPECT_EQ(keyboard.pollCharacter(), 0);
  auto rest = keyboard.poll();
  ASSERT_TRUE(rest.has_value());
  EXPECT_EQ(*rest, (KeyEvent{71, 0}));
  EXPECT_FALSE(keyboard.poll().has_value());
}

TEST(Keyboard, WholeKeysKeepTheirScanCodes) {
  VirtualClock clock;
  ScriptedKeys keys(clock);
  Keyboard keyboard(keys);
  keys.type("{Del}x");
  EXPECT_EQ(keyboard.read(), (KeyEvent{0, 83}));
  EXPECT_EQ(keyboard.read(), (KeyEvent{'x', 0}));
}

}  // namespace
}  // namespace platform
