#pragma once
// How failures of the host and of the ports read as DOS error numbers.

#include "platform/devices.h"
#include "platform/dos/dos_error.h"

namespace platform {

// The DOS error for a host errno value. ENOENT says only that something is missing:
// `missing` tells what that is where the call was made (FileNotFound for the last name of
// a path, PathNotFound for a directory on the way).
DosError dosErrorForErrno(int error, DosError missing = DosError::FileNotFound);

// The DOS error for a printer condition; Ready is no error.
DosError dosErrorForCondition(PrinterCondition condition);

}  // namespace platform
