#include "console/line_break.h"

#include <bit>
#include <cstdint>
#include <cstring>

namespace console {
namespace {

constexpr uint8_t CR = 13, LF = 10, CTRL_Z = 26;

// The first LF, CR or Ctrl-Z in `length` bytes, or `length`. One pass over 16 bytes at a
// time instead of a search for each of the three, and the place read off the block's
// hits: a file of short lines costs a block's work, not a line's.
size_t firstBreakIn(const uint8_t* bytes, size_t length) {
  using Block = uint8_t __attribute__((vector_size(16)));
  size_t at = 0;
  for (; at + sizeof(Block) <= length; at += sizeof(Block)) {
    Block block;
    std::memcpy(&block, bytes + at, sizeof(Block));
    const Block hits = (block == LF) | (block == CR) | (block == CTRL_Z);
    uint64_t halves[2];
    std::memcpy(halves, &hits, sizeof(Block));
    // Each hit is a byte of all ones; the lowest one in memory order is the first.
    static_assert(std::endian::native == std::endian::little);
    if (halves[0] != 0) return at + static_cast<size_t>(std::countr_zero(halves[0])) / 8;
    if (halves[1] != 0) return at + 8 + static_cast<size_t>(std::countr_zero(halves[1])) / 8;
  }
  for (; at < length; ++at) {
    if (bytes[at] == LF || bytes[at] == CR || bytes[at] == CTRL_Z) return at;
  }
  return length;
}

}  // namespace

size_t firstLineBreak(std::string_view text) {
  return firstBreakIn(reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

}  // namespace console
