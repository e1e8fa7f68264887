/*
 * Keeps time as one millisecond count and derives ticks and time of day from it.
 */
#include "platform/virtual/virtual_clock.h"

#include <cmath>

namespace platform {
namespace {

constexpr int64_t MS_PER_DAY = 24LL * 3600 * 1000;

// The count wraps at midnight. 1000 ms gives 18.2, rounded down to 18.
uint32_t ticksAt(int64_t ms) {
  const auto ticks =
      static_cast<uint64_t>(std::floor(static_cast<double>(ms % MS_PER_DAY) * TICKS_PER_SECOND / 1000.0));
  return static_cast<uint32_t>(ticks % TICKS_PER_DAY);
}

}  // namespace

VirtualClock::VirtualClock(int64_t startMsSinceMidnight, CalendarDate date)
    : nowMs_(startMsSinceMidnight), date_(date) {}

uint32_t VirtualClock::ticksSinceMidnight() { return ticksAt(nowMs_); }

TimeOfDay VirtualClock::time() {
  const int64_t ms = nowMs_ % MS_PER_DAY;
  return TimeOfDay{static_cast<int>(ms / 3600000), static_cast<int>(ms / 60000 % 60), static_cast<int>(ms / 1000 % 60),
                   static_cast<int>(ms / 10 % 100)};
}

void VirtualClock::advanceMs(int64_t milliseconds) {
  // Zero and negative amounts are ignored, so the clock cannot run backwards.
  if (milliseconds > 0) nowMs_ += milliseconds;
}

void VirtualClock::advanceToNextTick() {
  const uint32_t start = ticksAt(nowMs_);
  // Steps at least 1 ms, then on until the count changes, at most about 55 steps.
  do {
    ++nowMs_;
  } while (ticksAt(nowMs_) == start);
}

}  // namespace platform
