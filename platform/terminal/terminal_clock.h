#pragma once
// The host's time of day as the PC's timer ticks, and delays that bring the terminal up to
// date and then sleep.

#include <ctime>

#include "platform/clock.h"
#include "platform/terminal/terminal.h"

namespace platform {

class TerminalClock : public Clock {
 public:
  explicit TerminalClock(Terminal& terminal) : terminal_(terminal) {}

  uint32_t ticksSinceMidnight() override;
  void delayMs(int milliseconds) override;
  CalendarDate date() override;
  TimeOfDay time() override;

  // Milliseconds until the tick count next changes, at least 1.
  int msUntilNextTick();

 private:
  // The host's time now, in local fields. A second's fields are worked out once: a DOS
  // program asks the date and time for every file it makes.
  struct LocalNow {
    std::tm fields{};
    long nanoseconds = 0;
  };
  LocalNow localNow();

  Terminal& terminal_;
  time_t fieldsSecond_ = -1;  // the second `fields_` are of
  std::tm fields_{};
};

// The tick count at a moment of the day, and how long until it next changes: the 8253
// counts 1193180/65536 ticks a second from midnight.
uint32_t ticksAtMs(double msSinceMidnight);
int msUntilNextTickAt(double msSinceMidnight);

}  // namespace platform
