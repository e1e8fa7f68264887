#pragma once
// A directory entry as DOS reports it: the attribute bits, the packed date and time, and
// what a directory search gives for one name. Shared by the DOS services and the drives
// below them.

#include <cstdint>
#include <string>

namespace platform {

namespace attr {
inline constexpr uint8_t READ_ONLY = 0x01;
inline constexpr uint8_t HIDDEN = 0x02;
inline constexpr uint8_t SYSTEM = 0x04;
inline constexpr uint8_t VOLUME_LABEL = 0x08;
inline constexpr uint8_t DIRECTORY = 0x10;
inline constexpr uint8_t ARCHIVE = 0x20;
}  // namespace attr

// A file's date and time in the packed form DOS keeps in a directory entry.
struct DosStamp {
  uint16_t date = 0;  // bits 15-9 year - 1980, 8-5 month, 4-0 day
  uint16_t time = 0;  // bits 15-11 hour, 10-5 minute, 4-0 seconds / 2
  friend bool operator==(const DosStamp&, const DosStamp&) = default;
};

struct DirEntry {
  std::string name;  // 8.3 form, upper case, "NAME.EXT" (no full stop without extension)
  uint8_t attributes = 0;
  uint32_t size = 0;
  DosStamp stamp;
};

}  // namespace platform
