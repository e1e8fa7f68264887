#include "platform/terminal/terminal_clock.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(TerminalClock, TicksCountFromMidnightAtTheTimerRate) {
  EXPECT_EQ(ticksAtMs(0), 0u);
  EXPECT_EQ(ticksAtMs(1000), 18u);
  EXPECT_EQ(ticksAtMs(3600.0 * 1000), 65543u);
  // The timer's day ends a little before midnight; the count waits there for the new day.
  EXPECT_EQ(ticksAtMs(86399999.0), TICKS_PER_DAY - 1);
}

TEST(TerminalClock, WaitForTheNextTickIsAtMostOneTick) {
  EXPECT_EQ(msUntilNextTickAt(0), 55);
  EXPECT_EQ(msUntilNextTickAt(54.9), 1);
  EXPECT_EQ(msUntilNextTickAt(54.93), 55);
  for (double ms = 0; ms < 2000; ms += 7.3) {
    const int wait = msUntilNextTickAt(ms);
    EXPECT_GE(wait, 1);
    EXPECT_LE(wait, 55);
    EXPECT_GT(ticksAtMs(ms + wait), ticksAtMs(ms)) << ms;
  }
}

}  // namespace
}  // namespace platform
