#pragma once
// The numbers INSTALL's panels know file failures by: the run-time library's I/O error
// numbers, which keep DOS's own numbers below 19, put the critical errors (write
// protection, a drive not ready, disk errors, printer faults) at 150 to 162, and call a
// full disk 101.

#include <cstdint>

#include "platform/dos_error.h"

namespace install {

inline constexpr uint16_t FILE_ERROR_DISK_FULL = 101;

uint16_t fileErrorCode(platform::DosError error);

}  // namespace install
