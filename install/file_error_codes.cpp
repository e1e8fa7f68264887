/*
 * Maps a DOS error to a panel number by arithmetic: 19 to 31 move up by 131, so 31 becomes 162.
 */
#include "install/file_error_codes.h"

namespace install {
namespace {

constexpr uint16_t FIRST_CRITICAL_ERROR = 19;  // write protected
constexpr uint16_t LAST_CRITICAL_ERROR = 31;   // general failure
constexpr uint16_t CRITICAL_ERROR_BASE = 131;  // 19 is reported as 150

}  // namespace

uint16_t fileErrorCode(platform::DosError error) {
  const uint16_t number = platform::dosErrorNumber(error);
  // Matched by name before the range test, so its own DOS number has no effect.
  if (error == platform::DosError::DiskFull) return FILE_ERROR_DISK_FULL;
  if (number >= FIRST_CRITICAL_ERROR && number <= LAST_CRITICAL_ERROR) return number + CRITICAL_ERROR_BASE;
  return number;
}

}  // namespace install
