#pragma once
// Virtual time: it passes only when the program waits (an empty key poll, a delay, a
// tone), so a sixty-second wait costs nothing and every run is repeatable.

#include <cstdint>

#include "platform/clock.h"

namespace platform {

class VirtualClock : public Clock {
 public:
  // Starts at noon on 15 June 1994 unless told otherwise.
  explicit VirtualClock(int64_t startMsSinceMidnight = 12LL * 3600 * 1000,
                        CalendarDate date = CalendarDate{1994, 6, 15, 3});

  uint32_t ticksSinceMidnight() override;
  void delayMs(int milliseconds) override { advanceMs(milliseconds); }
  CalendarDate date() override { return date_; }
  TimeOfDay time() override;

  int64_t nowMs() const { return nowMs_; }
  void advanceMs(int64_t milliseconds);
  // Moves to the moment the tick count next changes.
  void advanceToNextTick();

 private:
  int64_t nowMs_;
  CalendarDate date_;
};

}  // namespace platform
