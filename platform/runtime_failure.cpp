/*
 * Turns DOS errors into runtime conditions, and conditions into the messages a failed program
 * shows. A DosError goes through one table to a RuntimeCondition, and a second table gives that
 * condition its text. RuntimeFailure carries the condition, with the text as its exception message
 * and an optional file name that report() adds. Both lookups have a fallback, so a value missing
 * from a table still gets an answer.
 */
#include "platform/runtime_failure.h"

#include <array>
#include <utility>

#include "platform/dos/dos_names.h"

namespace platform {
namespace {

// The text views a string literal, which lives as long as the program, so conditionText can hand
// the view out without a copy.
struct ConditionText {
  RuntimeCondition condition;
  std::string_view text;
};

// The array's size is deduced from the entries, so a new condition needs only its line here;
// without one it reads "Unprintable error".
constexpr std::array CONDITION_TEXTS = {
    ConditionText{RuntimeCondition::IllegalFunctionCall, "Illegal function call"},
    ConditionText{RuntimeCondition::Overflow, "Overflow"},
    ConditionText{RuntimeCondition::OutOfMemory, "Out of memory"},
    ConditionText{RuntimeCondition::SubscriptOutOfRange, "Subscript out of range"},
    ConditionText{RuntimeCondition::DeviceTimeout, "Device timeout"},
    ConditionText{RuntimeCondition::DeviceFault, "Device fault"},
    ConditionText{RuntimeCondition::OutOfPaper, "Out of paper"},
    ConditionText{RuntimeCondition::InternalError, "Internal error"},
    ConditionText{RuntimeCondition::BadFileNameOrNumber, "Bad file name or number"},
    ConditionText{RuntimeCondition::FileNotFound, "File not found"},
    ConditionText{RuntimeCondition::BadFileMode, "Bad file mode"},
    ConditionText{RuntimeCondition::FileAlreadyOpen, "File already open"},
    ConditionText{RuntimeCondition::DeviceIoError, "Device I/O error"},
    ConditionText{RuntimeCondition::FileAlreadyExists, "File already exists"},
    ConditionText{RuntimeCondition::DiskFull, "Disk full"},
    ConditionText{RuntimeCondition::InputPastEndOfFile, "Input past end of file"},
    ConditionText{RuntimeCondition::BadFileName, "Bad file name"},
    ConditionText{RuntimeCondition::TooManyFiles, "Too many files"},
    ConditionText{RuntimeCondition::DeviceUnavailable, "Device unavailable"},
    ConditionText{RuntimeCondition::PermissionDenied, "Permission denied"},
    ConditionText{RuntimeCondition::DiskNotReady, "Disk not ready"},
    ConditionText{RuntimeCondition::DiskMediaError, "Disk-media error"},
    ConditionText{RuntimeCondition::PathFileAccessError, "Path/File access error"},
    ConditionText{RuntimeCondition::PathNotFound, "Path not found"},
};

// The size is written out and must follow the entries: too many don't compile, but too few leave
// zero-filled pairs at the end that the lookup would still search. Several errors may share a
// condition, as CrcError and SectorNotFound both give DiskMediaError, so the table can't be read
// backwards to recover the DOS error.
constexpr std::array<std::pair<DosError, RuntimeCondition>, 22> DOS_ERROR_CONDITIONS = {{
    {DosError::InvalidFunction, RuntimeCondition::IllegalFunctionCall},
    {DosError::FileNotFound, RuntimeCondition::FileNotFound},
    {DosError::PathNotFound, RuntimeCondition::PathNotFound},
    {DosError::TooManyOpenFiles, RuntimeCondition::TooManyFiles},
    {DosError::AccessDenied, RuntimeCondition::PermissionDenied},
    {DosError::InvalidHandle, RuntimeCondition::BadFileNameOrNumber},
    {DosError::InsufficientMemory, RuntimeCondition::OutOfMemory},
    {DosError::InvalidAccess, RuntimeCondition::BadFileMode},
    {DosError::InvalidDrive, RuntimeCondition::DeviceUnavailable},
    {DosError::RemoveCurrentDirectory, RuntimeCondition::PathFileAccessError},
    {DosError::NoMoreFiles, RuntimeCondition::FileNotFound},
    {DosError::WriteProtected, RuntimeCondition::PermissionDenied},
    {DosError::DriveNotReady, RuntimeCondition::DiskNotReady},
    {DosError::CrcError, RuntimeCondition::DiskMediaError},
    {DosError::SectorNotFound, RuntimeCondition::DiskMediaError},
    {DosError::OutOfPaper, RuntimeCondition::OutOfPaper},
    {DosError::WriteFault, RuntimeCondition::DeviceFault},
    {DosError::ReadFault, RuntimeCondition::DeviceIoError},
    {DosError::GeneralFailure, RuntimeCondition::DeviceIoError},
    {DosError::DiskFull, RuntimeCondition::DiskFull},
    {DosError::FileExists, RuntimeCondition::FileAlreadyExists},
    {DosError::CannotMake, RuntimeCondition::PathFileAccessError},
}};

}  // namespace

std::string_view conditionText(RuntimeCondition condition) {
  for (const auto& entry : CONDITION_TEXTS) {
    if (entry.condition == condition) return entry.text;
  }
  return "Unprintable error";
}

// Takes the first matching entry. DosError::None has no entry and would come out as DeviceIoError
// like any unlisted value, so callers must check that there was an error before asking.
RuntimeCondition conditionForDosError(DosError error) {
  for (const auto& [dos, condition] : DOS_ERROR_CONDITIONS) {
    if (dos == error) return condition;
  }
  return RuntimeCondition::DeviceIoError;
}

// The base class keeps its own copy of the condition's text, which what() returns. The name is put
// through upperAscii once here, so every later report shows it the same way.
RuntimeFailure::RuntimeFailure(RuntimeCondition condition, std::string_view file)
    : std::runtime_error(std::string(conditionText(condition))), condition_(condition), file_(upperAscii(file)) {}

// FileNotFound with the file "data.txt" gives "File not found (DATA.TXT)"; with an empty name the
// text stands alone, without empty parentheses.
std::string RuntimeFailure::report() const {
  if (file_.empty()) return what();
  return std::string(what()) + " (" + file_ + ")";
}

}  // namespace platform
