#pragma once
// The panel code of a file operation that failed, as the PC's run-time numbered its file
// errors: the DOS critical errors (write-protected, drive not ready, data, seek and sector
// errors, write and read faults) as the DOS error plus 131 (150 to 162), a full disk as
// 101, and every other error by its DOS number (2, 3, 4, 5, 15 ...).

#include <cstdint>

#include "platform/dos/dos_error.h"

namespace install {

uint16_t filePanelCode(platform::DosError error);

}  // namespace install
