#pragma once
// DOS error numbers, as the file services return them.

#include <cstdint>
#include <string_view>

#include "platform/result.h"

namespace platform {

enum class DosError : uint16_t {
  None = 0,
  InvalidFunction = 1,
  FileNotFound = 2,
  PathNotFound = 3,
  TooManyOpenFiles = 4,
  AccessDenied = 5,
  InvalidHandle = 6,
  InsufficientMemory = 8,
  InvalidFormat = 11,
  InvalidAccess = 12,
  InvalidDrive = 15,
  RemoveCurrentDirectory = 16,
  NotSameDevice = 17,
  NoMoreFiles = 18,
  WriteProtected = 19,
  UnknownUnit = 20,
  DriveNotReady = 21,
  CrcError = 23,
  SeekError = 25,
  SectorNotFound = 27,
  OutOfPaper = 28,
  WriteFault = 29,
  ReadFault = 30,
  GeneralFailure = 31,
  SharingViolation = 32,
  DiskFull = 39,
  FileExists = 80,
  CannotMake = 82,
};

constexpr uint16_t dosErrorNumber(DosError error) { return static_cast<uint16_t>(error); }

// The value of a DOS call, or the error it failed with.
template <class T>
using DosResult = Result<T, DosError>;

}  // namespace platform
