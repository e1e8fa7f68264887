#pragma once
// Host times and DOS stamps converted through the host's local time zone, the last
// conversion each way kept: the files a program goes through mostly share a few dates,
// and every conversion asks the zone's rules afresh.

#include <ctime>
#include <optional>
#include <utility>

#include "platform/dos/dos_entry.h"

namespace platform {

class LocalTimes {
 public:
  DosStamp stampOf(time_t time);
  timespec instantOf(DosStamp stamp);

 private:
  std::optional<std::pair<time_t, DosStamp>> lastStamp_;
  std::optional<std::pair<DosStamp, timespec>> lastInstant_;
};

}  // namespace platform
