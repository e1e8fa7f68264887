#pragma once
// How a failure travels, in the platform and in every program:
// - A DOS service answers with a value: DosError, or DosResult with what it gives.
// - A failure a program handles goes up as a condition value, a RuntimeCondition (or the
//   DosError it came from), to the screen that shows it; only there does it become text,
//   through conditionText. INSTALL shows its failures as panel codes instead.
// - A failure a program does not handle is thrown as RuntimeFailure, and main() reports
//   it on stderr once the terminal is restored.
// - The platform's start-up (host settings, start directory, terminal) throws
//   StartupError, before any program runs.
// - ProgramEnd, the terminal's TerminationRequest and the test harness's KeysExhausted and
//   StepLimitReached are no std::exception, so that no catch in a program swallows them.
//
// The conditions below are those the console tools' run-time library named by a number
// and a standard text; the text is what the user is told when a program stops on one.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/dos/dos_error.h"

namespace platform {

enum class RuntimeCondition : uint16_t {
  IllegalFunctionCall = 5,
  Overflow = 6,
  OutOfMemory = 7,
  SubscriptOutOfRange = 9,
  DeviceTimeout = 24,
  DeviceFault = 25,
  OutOfPaper = 27,
  InternalError = 51,
  BadFileNameOrNumber = 52,
  FileNotFound = 53,
  BadFileMode = 54,
  FileAlreadyOpen = 55,
  DeviceIoError = 57,
  FileAlreadyExists = 58,
  DiskFull = 61,
  InputPastEndOfFile = 62,
  BadFileName = 64,
  TooManyFiles = 67,
  DeviceUnavailable = 68,
  PermissionDenied = 70,
  DiskNotReady = 71,
  DiskMediaError = 72,
  PathFileAccessError = 75,
  PathNotFound = 76,
};

// "File not found", "Path not found", "Disk full", "Device unavailable", ...
std::string_view conditionText(RuntimeCondition condition);

// The condition a failed DOS call stands for.
RuntimeCondition conditionForDosError(DosError error);

// Thrown where a program meets a failure it does not handle; main() prints its report as
// one line on stderr after the terminal is restored and ends with a non-zero status.
// A program that catches one to show it takes its condition(); what() is the standard
// text alone.
class RuntimeFailure : public std::runtime_error {
 public:
  // `file` is the file the failure is about, as the program named it; empty for failures
  // that concern no file (Subscript out of range, Overflow, ...). A failed DOS call always
  // concerns one.
  explicit RuntimeFailure(RuntimeCondition condition, std::string_view file = {});
  RuntimeFailure(DosError error, std::string_view file) : RuntimeFailure(conditionForDosError(error), file) {}
  RuntimeCondition condition() const { return condition_; }
  // The standard text, then the file in brackets, upper-cased as DOS took the name
  // whatever case the program spelt it in: "File not found (ZORTA.EXE)".
  std::string report() const;

 private:
  RuntimeCondition condition_;
  std::string file_;
};

}  // namespace platform
