/*
 * Checks how Keyboard hands out scripted keys, either whole or one character at a time.
 * ScriptedKeys holds the typed text and works with the virtual clock, so waits take no real time.
 * A KeyEvent lists the character first and the scan code second, and an extended key has character
 * 0.
 */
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

// The character poll has already used up the zero of {Home}. The rest, 71, therefore arrives as a
// character with no scan code, and nothing is left after it.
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

// The tools' waits hand their loops of polls to the keyboard; on the virtual machine the
// clock must pass as it did under the program's own loop, a tick for each empty poll.
TEST(Keyboard, LoopsOfPollsLetTheVirtualClockPassAsPollingDoes) {
  // Each call builds its own clock and script, so the three ways of waiting start equal and can be
  // compared by key and by time.
  const auto polledUntilKey = [](auto waitOnce) {
    VirtualClock clock;
    ScriptedKeys keys(clock);
    Keyboard keyboard(keys);
    keys.type("{Wait 3}{F1}");
    const KeyEvent key = waitOnce(keyboard);
    return std::pair{key, clock.nowMs()};
  };
  const auto byHand = polledUntilKey([](Keyboard& keyboard) {
    for (;;) {
      if (auto key = keyboard.poll()) return *key;
    }
  });
  EXPECT_EQ(polledUntilKey([](Keyboard& keyboard) { return keyboard.pollUntilKey(); }), byHand);
  EXPECT_EQ(polledUntilKey([](Keyboard& keyboard) {
              for (;;) {
                // An empty result only means that this wait ran out, so the loop asks again.
                if (auto key = keyboard.pollWithin(60000)) return *key;
              }
            }),
            byHand);
  EXPECT_EQ(byHand.first, (KeyEvent{0, 59}));
  // Equal times alone would also pass if the clock stood still each time; this shows that the wait
  // really moved it.
  EXPECT_GT(byHand.second, 12LL * 3600 * 1000 + 3000);
}

}  // namespace
}  // namespace platform
