/*
 * Reads the host's local time and gives it out as timer ticks, a date or a time of day. These all
 * go through localNow(), which keeps the broken-down fields until the second changes. Delays run
 * on the monotonic clock instead, so setting the host's clock does not stretch or cut them.
 */
#include "platform/terminal/terminal_clock.h"

#include <algorithm>
#include <cmath>
#include <ctime>

namespace platform {
namespace {

// A leap second (60) counts as 59, so the result stays under a day.
double msSinceMidnight(const std::tm& t, long nanoseconds) {
  return (t.tm_hour * 3600.0 + t.tm_min * 60.0 + std::min(t.tm_sec, 59)) * 1000.0 +
         static_cast<double>(nanoseconds) / 1e6;
}

}  // namespace

TerminalClock::LocalNow TerminalClock::localNow() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  if (now.tv_sec != fieldsSecond_) {
    localtime_r(&now.tv_sec, &fields_);
    fieldsSecond_ = now.tv_sec;
  }
  return LocalNow{fields_, now.tv_nsec};
}

// The timer's day is 0x1800B0 ticks, a little short of 24 hours: the count stays on its
// last value until midnight instead of starting the day over twice.
uint32_t ticksAtMs(double ms) {
  const auto ticks = static_cast<uint64_t>(std::floor(ms * TICKS_PER_SECOND / 1000.0));
  return static_cast<uint32_t>(std::min<uint64_t>(ticks, TICKS_PER_DAY - 1));
}

// At 1000 ms, 18.2 ticks have passed and tick 19 comes at about 1043.6 ms, so the answer is 44.
// Rounding up keeps a wait from ending before the tick.
int msUntilNextTickAt(double ms) {
  const double nextTick = std::floor(ms * TICKS_PER_SECOND / 1000.0) + 1.0;
  const double left = nextTick * 1000.0 / TICKS_PER_SECOND - ms;
  return std::max(1, static_cast<int>(std::ceil(left)));
}

uint32_t TerminalClock::ticksSinceMidnight() {
  const LocalNow now = localNow();
  return ticksAtMs(msSinceMidnight(now.fields, now.nanoseconds));
}

int TerminalClock::msUntilNextTick() {
  const LocalNow now = localNow();
  return msUntilNextTickAt(msSinceMidnight(now.fields, now.nanoseconds));
}

void TerminalClock::delayMs(int milliseconds) {
  terminal_.sleepUntil(Terminal::monotonicMs() + std::max(0, milliseconds));
}

CalendarDate TerminalClock::date() {
  // Binding a member of the returned temporary keeps the whole LocalNow alive as long as t.
  const std::tm& t = localNow().fields;
  return CalendarDate{t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_wday};
}

TimeOfDay TerminalClock::time() {
  const LocalNow now = localNow();
  return TimeOfDay{now.fields.tm_hour, now.fields.tm_min, std::min(now.fields.tm_sec, 59),
                   static_cast<int>(now.nanoseconds / 10000000)};
}

}  // namespace platform
