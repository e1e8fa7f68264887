#pragma once
// The bytes of PRINTERS.DAT that shape its lines, found 64 at a time: a bit for each byte
// of a block, so that lines are read off the bits rather than searched for byte by byte,
// since the file is tens of thousands of short lines.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace lptpick {

inline constexpr size_t MASK_BLOCK = 64;
inline constexpr char CR = 13, LF = 10, CTRL_Z = 26;

struct BlockMasks {
  uint64_t lf = 0;
  uint64_t cr = 0;
  uint64_t ctrlZ = 0;
  uint64_t blank = 0;

  uint64_t breaks() const { return lf | cr | ctrlZ; }
};

// The block of `text` at `at`; past the text's end no bit is set.
BlockMasks blockMasksAt(std::string_view text, size_t at);

}  // namespace lptpick
