#pragma once
// The PC's time-of-day clock (ticks of the 8253 timer at 1193180/65536 Hz, about 18.2 a
// second, counted from midnight), a millisecond delay, and the calendar DOS reports.

#include <cstdint>

namespace platform {

inline constexpr double TICKS_PER_SECOND = 1193180.0 / 65536.0;
inline constexpr uint32_t TICKS_PER_DAY = 0x1800B0;

struct CalendarDate {
  int year = 1980;
  int month = 1;
  int day = 1;
  int weekday = 2;  // 0 = Sunday; 1 January 1980 was a Tuesday
  friend bool operator==(const CalendarDate&, const CalendarDate&) = default;
};

struct TimeOfDay {
  int hour = 0;
  int minute = 0;
  int second = 0;
  int hundredths = 0;
  friend bool operator==(const TimeOfDay&, const TimeOfDay&) = default;
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual uint32_t ticksSinceMidnight() = 0;
  virtual void delayMs(int milliseconds) = 0;
  virtual CalendarDate date() = 0;
  virtual TimeOfDay time() = 0;

  // Seconds since midnight as BASIC's TIMER gives them: single precision, in whole ticks.
  float timerSeconds() { return static_cast<float>(ticksSinceMidnight() / TICKS_PER_SECOND); }
};

}  // namespace platform
