#pragma once
// A retry after "drive not ready" is the user putting a disk into the drive. Where the
// drive is a set of disk images, that disk is the next image of the set; on any other
// drive nothing changes, and the retry looks at the drive as it is.

#include <cstdint>
#include <string_view>

#include "install/install_run.h"

namespace install {

// After the panel of `panelCode` for `path` was answered with a retry.
void changeDiskForRetry(InstallRun& run, uint16_t panelCode, std::string_view path);

}  // namespace install
