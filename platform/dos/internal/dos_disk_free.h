#pragma once
// The allocation figures of function 36h for a number of free bytes.

#include <cstdint>

#include "platform/dos/dos.h"

namespace platform {

// The most that DOS reported free on a large drive: 65535 clusters of 64 sectors of 512
// bytes, just under 2 GB.
inline constexpr uint32_t LARGEST_REPORTED_FREE = 512u * 64u * 65535u;

// Figures whose product is `freeBytes` exactly where three 16-bit values can hold it:
// 512-byte sectors in power-of-two clusters where they fit, 1 x 1 x n below 65536, else
// any exact factoring; otherwise the largest product below it. `totalBytes` sets the
// drive's size in clusters of the same size.
DiskFree allocationFigures(uint64_t freeBytes, uint64_t totalBytes);

}  // namespace platform
