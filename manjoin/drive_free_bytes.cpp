#include "manjoin/drive_free_bytes.h"

#include <algorithm>
#include <limits>

#include "platform/dos_names.h"

namespace manjoin {

platform::DosResult<int32_t> driveFreeBytes(const platform::Dos& dos, std::string_view driveText) {
  if (driveText.size() != 1) return platform::DosError::InvalidDrive;
  const char letter = platform::upperAscii(driveText[0]);
  // Anything but a letter would reach DOS as a drive number it cannot have (or as 0, the
  // current drive), so it is refused here.
  if (letter < 'A' || letter > 'Z') return platform::DosError::InvalidDrive;
  const auto free = dos.diskFree(letter - 'A' + 1);
  if (!free) return free.error();
  const uint64_t bytes = free->freeBytes();
  return static_cast<int32_t>(std::min<uint64_t>(bytes, std::numeric_limits<int32_t>::max()));
}

}  // namespace manjoin
