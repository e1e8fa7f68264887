#include "platform/host/printer_errors.h"

#include <array>
#include <cerrno>

namespace platform {
namespace {

struct ErrnoCondition {
  int error;
  PrinterCondition condition;
};

// EDQUOT is a full disk for one user, so a file target reports it as ENOSPC. EPIPE means
// the reader at the other end (a print command, a FIFO's listener) has gone: the printer
// went off line.
constexpr std::array ERRNO_CONDITIONS = {
    ErrnoCondition{ENOENT, PrinterCondition::Unavailable}, ErrnoCondition{ENXIO, PrinterCondition::Unavailable},
    ErrnoCondition{ENODEV, PrinterCondition::Unavailable}, ErrnoCondition{ENOSPC, PrinterCondition::OutOfPaper},
    ErrnoCondition{EDQUOT, PrinterCondition::OutOfPaper},  ErrnoCondition{EIO, PrinterCondition::DeviceFault},
    ErrnoCondition{EPIPE, PrinterCondition::DeviceFault},  ErrnoCondition{ETIMEDOUT, PrinterCondition::Timeout},
    ErrnoCondition{EAGAIN, PrinterCondition::Timeout},     ErrnoCondition{EWOULDBLOCK, PrinterCondition::Timeout},
};

}  // namespace

PrinterCondition conditionForErrno(int error) {
  for (const auto& entry : ERRNO_CONDITIONS) {
    if (entry.error == error) return entry.condition;
  }
  return PrinterCondition::Unknown;
}

}  // namespace platform
