#include "platform/dos/dos_stamp.h"

namespace platform {
namespace {

constexpr DosStamp EARLIEST_STAMP{(0 << 9) | (1 << 5) | 1, 0};
constexpr DosStamp LATEST_STAMP{(127 << 9) | (12 << 5) | 31, (23 << 11) | (59 << 5) | 29};

bool sameLocalTime(const tm& a, const tm& b) {
  return a.tm_year == b.tm_year && a.tm_mon == b.tm_mon && a.tm_mday == b.tm_mday && a.tm_hour == b.tm_hour &&
         a.tm_min == b.tm_min && a.tm_sec == b.tm_sec;
}

// The host's offset from UTC at `time`, east positive.
long utcOffsetAt(time_t time) {
  tm local{};
  return localtime_r(&time, &local) ? local.tm_gmtoff : 0;
}

// The instant that reads as `wanted` in local time. mktime would do, but it looks at the
// host's time zone file again on every call (a stat for each file a copy dates); the time
// zone is read once, by the first localtime_r, and the offset found from it: the fields
// taken as UTC, less the offset there, and less the offset at that first guess, which is
// right on both sides of a change of offset. A local time the clocks skipped (or one the
// guess misses for any other reason) is left to mktime, as before.
time_t localInstant(const tm& wanted) {
  tm fields = wanted;
  const time_t asUtc = timegm(&fields);
  const time_t guess = asUtc - utcOffsetAt(asUtc);
  const time_t instant = asUtc - utcOffsetAt(guess);
  tm check{};
  if (localtime_r(&instant, &check) && sameLocalTime(check, wanted)) return instant;
  fields = wanted;
  return mktime(&fields);
}

}  // namespace

DosStamp packStamp(CalendarDate date, TimeOfDay time) {
  return DosStamp{static_cast<uint16_t>(((date.year - 1980) << 9) | (date.month << 5) | date.day),
                  static_cast<uint16_t>((time.hour << 11) | (time.minute << 5) | (time.second / 2))};
}

CalendarDate stampDate(DosStamp stamp) {
  return CalendarDate{1980 + (stamp.date >> 9), (stamp.date >> 5) & 15, stamp.date & 31, 0};
}

TimeOfDay stampTime(DosStamp stamp) {
  return TimeOfDay{stamp.time >> 11, (stamp.time >> 5) & 63, (stamp.time & 31) * 2, 0};
}

DosStamp stampOfHostTime(time_t time) {
  tm local{};
  if (!localtime_r(&time, &local)) return EARLIEST_STAMP;
  const int year = local.tm_year + 1900;
  if (year < 1980) return EARLIEST_STAMP;
  if (year > 2107) return LATEST_STAMP;
  return packStamp(CalendarDate{year, local.tm_mon + 1, local.tm_mday, local.tm_wday},
                   TimeOfDay{local.tm_hour, local.tm_min, local.tm_sec, 0});
}

timespec hostTimeOfStamp(DosStamp stamp) {
  const CalendarDate date = stampDate(stamp);
  const TimeOfDay time = stampTime(stamp);
  tm local{};
  local.tm_year = date.year - 1900;
  local.tm_mon = date.month - 1;
  local.tm_mday = date.day;
  local.tm_hour = time.hour;
  local.tm_min = time.minute;
  local.tm_sec = time.second;
  local.tm_isdst = -1;
  return timespec{localInstant(local), 0};
}

}  // namespace platform
