#pragma once
// Host errors as the PC printer conditions a program reports.

#include "platform/devices.h"

namespace platform {

PrinterCondition conditionForErrno(int error);

}  // namespace platform
