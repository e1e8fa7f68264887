#pragma once
// File dates and times between the host's clock and the packed DOS form, in local time
// as DOS keeps them.

#include <ctime>

#include "platform/dos/dos.h"

namespace platform {

// Times before 1980 or after 2107 are held at the nearest end of what DOS can store.
DosStamp stampOfHostTime(time_t time);
timespec hostTimeOfStamp(DosStamp stamp);

}  // namespace platform
