/*
 * Each method keeps its last argument and result as a pair, and converts again only when a
 * different argument comes, replacing that pair.
 */
#include "platform/dos/internal/local_times.h"

#include "platform/dos/dos_stamp.h"

namespace platform {

DosStamp LocalTimes::stampOf(time_t time) {
  if (!lastStamp_ || lastStamp_->first != time) lastStamp_.emplace(time, stampOfHostTime(time));
  return lastStamp_->second;
}

timespec LocalTimes::instantOf(DosStamp stamp) {
  if (!lastInstant_ || !(lastInstant_->first == stamp)) lastInstant_.emplace(stamp, hostTimeOfStamp(stamp));
  return lastInstant_->second;
}

}  // namespace platform
