#include "platform/dos/internal/dos_errno.h"

#include <array>
#include <cerrno>
#include <utility>

namespace platform {
namespace {

// ENOSPC and its kin appear here for calls that have no count to come up short; a write
// reports a full disk by its count instead. Anything not listed is a general failure.
constexpr std::array<std::pair<int, DosError>, 24> ERRNO_ERRORS = {{
    {ENOENT, DosError::FileNotFound},  // or PathNotFound: see `missing`
    {ENOTDIR, DosError::PathNotFound},
    {ENAMETOOLONG, DosError::PathNotFound},
    {ELOOP, DosError::PathNotFound},
    {EACCES, DosError::AccessDenied},
    {EPERM, DosError::AccessDenied},
    {EEXIST, DosError::AccessDenied},  // DOS will not make or rename onto a name in use
    {ENOTEMPTY, DosError::AccessDenied},
    {EISDIR, DosError::AccessDenied},
    {EBUSY, DosError::AccessDenied},
    {EINVAL, DosError::AccessDenied},  // a directory moved into itself
    {ETXTBSY, DosError::SharingViolation},
    {EROFS, DosError::WriteProtected},
    {ENOSPC, DosError::DiskFull},
    {EDQUOT, DosError::DiskFull},
    {EFBIG, DosError::DiskFull},
    {EMFILE, DosError::TooManyOpenFiles},
    {ENFILE, DosError::TooManyOpenFiles},
    {EXDEV, DosError::NotSameDevice},
    {EBADF, DosError::InvalidHandle},
    {ENOMEM, DosError::InsufficientMemory},
    {ENXIO, DosError::DriveNotReady},
    {ENODEV, DosError::DriveNotReady},
    {EIO, DosError::GeneralFailure},
}};

struct ConditionError {
  PrinterCondition condition;
  DosError error;
};

constexpr std::array<ConditionError, 6> CONDITION_ERRORS = {{
    {PrinterCondition::Ready, DosError::None},
    {PrinterCondition::Unavailable, DosError::GeneralFailure},
    {PrinterCondition::DeviceFault, DosError::WriteFault},
    {PrinterCondition::OutOfPaper, DosError::OutOfPaper},
    {PrinterCondition::Timeout, DosError::DriveNotReady},
    {PrinterCondition::Unknown, DosError::GeneralFailure},
}};

}  // namespace

DosError dosErrorForErrno(int error, DosError missing) {
  if (error == ENOENT) return missing;
  for (const auto& [number, dosError] : ERRNO_ERRORS) {
    if (number == error) return dosError;
  }
  return DosError::GeneralFailure;
}

DosError dosErrorForCondition(PrinterCondition condition) {
  for (const auto& entry : CONDITION_ERRORS) {
    if (entry.condition == condition) return entry.error;
  }
  return DosError::GeneralFailure;
}

}  // namespace platform
