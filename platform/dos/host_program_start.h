#pragma once
// Whether a file's first bytes are those of a program the host runs: an ELF binary, or a
// script that names its interpreter with #!. A DOS disk keeps no host permissions, so this
// is how a program on a disk image is told from its data.

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>

namespace platform {

// The bytes it takes to tell.
inline constexpr std::size_t HOST_PROGRAM_START_BYTES = 4;

inline bool isHostProgramStart(std::span<const uint8_t> start) {
  constexpr std::array<uint8_t, HOST_PROGRAM_START_BYTES> ELF{0x7F, 'E', 'L', 'F'};
  const bool elf = start.size() >= ELF.size() && std::equal(ELF.begin(), ELF.end(), start.begin());
  const bool script = start.size() >= 2 && start[0] == '#' && start[1] == '!';
  return elf || script;
}

}  // namespace platform
