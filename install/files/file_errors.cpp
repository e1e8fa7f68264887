/*
 * Maps a failed DOS call to the number of the panel shown for it, from a table of exceptions with
 * the DOS number as fallback.
 */
#include "install/files/file_errors.h"

#include <array>

namespace install {
namespace {

using platform::DosError;

struct FileErrorRow {
  DosError error;
  uint16_t panelCode;
};

// What is not here keeps its DOS number.
constexpr std::array FILE_ERRORS = {
    FileErrorRow{DosError::WriteProtected, 150}, FileErrorRow{DosError::UnknownUnit, 151},
    FileErrorRow{DosError::DriveNotReady, 152},  FileErrorRow{DosError::CrcError, 154},
    FileErrorRow{DosError::SeekError, 156},      FileErrorRow{DosError::SectorNotFound, 158},
    FileErrorRow{DosError::OutOfPaper, 159},     FileErrorRow{DosError::WriteFault, 160},
    FileErrorRow{DosError::ReadFault, 161},      FileErrorRow{DosError::GeneralFailure, 162},
    FileErrorRow{DosError::DiskFull, 101},
};

}  // namespace

// DriveNotReady gives 152, while FileNotFound has no row and stays 2. changeDiskForRetry compares
// against the DriveNotReady code, so no other error may share it.
uint16_t filePanelCode(DosError error) {
  for (const auto& row : FILE_ERRORS) {
    if (row.error == error) return row.panelCode;
  }
  return platform::dosErrorNumber(error);
}

}  // namespace install
