#include "platform/dos/dos_stamp.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace platform {
namespace {

// The host's time zone for one test, the caller's put back afterwards.
class HostTimeZone {
 public:
  explicit HostTimeZone(const char* zone) {
    if (const char* old = std::getenv("TZ")) old_ = old;
    setenv("TZ", zone, 1);
    tzset();
  }
  ~HostTimeZone() {
    if (old_) {
      setenv("TZ", old_->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }

 private:
  std::optional<std::string> old_;
};

DosStamp stampAt(int year, int month, int day, int hour, int minute) {
  return DosStamp{static_cast<uint16_t>(((year - 1980) << 9) | (month << 5) | day),
                  static_cast<uint16_t>((hour << 11) | (minute << 5))};
}

time_t byMktime(DosStamp stamp) {
  tm local{};
  local.tm_year = 1980 + (stamp.date >> 9) - 1900;
  local.tm_mon = ((stamp.date >> 5) & 15) - 1;
  local.tm_mday = stamp.date & 31;
  local.tm_hour = stamp.time >> 11;
  local.tm_min = (stamp.time >> 5) & 63;
  local.tm_isdst = -1;
  return mktime(&local);
}

// A stamp becomes the instant mktime gives for it, in zones with and without summer time,
// offsets of half and quarter hours and a half-hour change (Lord Howe), on every half hour
// of two years, so the days the clocks change are among them. Where a local time comes
// twice, either instant will do, as long as it reads back as the stamp.
TEST(DosStamp, HostTimeIsTheLocalTimeOfTheStampInEveryZone) {
  for (const char* zone : {"UTC0", "America/New_York", "Europe/Berlin", "Australia/Lord_Howe", "Asia/Kathmandu"}) {
    const HostTimeZone setting(zone);
    for (int year : {2024, 2025}) {
      for (int month = 1; month <= 12; ++month) {
        for (int day = 1; day <= 28; ++day) {
          for (int half = 0; half < 48; ++half) {
            const DosStamp stamp = stampAt(year, month, day, half / 2, half % 2 * 30);
            const time_t ours = hostTimeOfStamp(stamp).tv_sec;
            const time_t expected = byMktime(stamp);
            if (ours == expected) continue;
            EXPECT_EQ(stampOfHostTime(ours), stamp) << zone << " " << year << "-" << month << "-" << day << " " << half;
            EXPECT_EQ(stampOfHostTime(expected), stamp) << zone << " " << year << "-" << month << "-" << day;
          }
        }
      }
    }
    for (const DosStamp stamp :
         {stampAt(1980, 1, 1, 0, 0), stampAt(2038, 1, 19, 4, 14), stampAt(2107, 12, 31, 23, 58)}) {
      EXPECT_EQ(hostTimeOfStamp(stamp).tv_sec, byMktime(stamp)) << zone;
    }
  }
}

}  // namespace
}  // namespace platform
