#pragma once
// The packing side of the packed install files' code stream: what makes a member's
// stream. The dictionary is found through an 18041-slot hash table probed as the format
// lays down, the codes widen with BUMP_CODE and start again after FLUSH_CODE, and the end
// code is followed by a zero code so that its last bits reach a whole byte.
//
// Two choices of our own, neither of which changes a bit of the stream. A string is never
// grown past 4001 bytes, the longest the decoder spells out, so that a long run of one
// byte still makes a stream the decoder takes; the entry such a string would have made is
// still counted, as the decoder counts it. And the entries made of a single byte and one
// more are looked up directly in a table of all 65536 pairs, not through the hash table:
// they are a third of all lookups, and the probe is what the packer spends its time on.

#include <cstdint>
#include <span>
#include <vector>

#include "install/packed/byte_stream.h"
#include "install/packed/code_stream.h"

namespace install {

class LzwEncoder {
 public:
  explicit LzwEncoder(ByteSink& sink);

  void put(std::span<const uint8_t> bytes);
  // The last string's code, the end code and the zero code; nothing may be put after it.
  void finish();

 private:
  void reset();

  CodeWriter writer_;
  // Slot by slot: the entry's prefix code and byte as (prefix << 8 | byte) + 1, 0 for a
  // free slot; and the entry's code.
  std::vector<uint32_t> slotKeys_;
  std::vector<uint16_t> slotCodes_;
  // The code of the entry (first byte, second byte) at first << 8 | second; 0 for none.
  std::vector<uint16_t> pairCodes_;
  int width_ = 0;
  uint32_t next_ = 0;
  int32_t string_ = -1;  // the code of the string so far; none before the first byte
  int stringLength_ = 0;
};

// A member's whole stream for `bytes`.
void lzwCompress(std::span<const uint8_t> bytes, ByteSink& sink);

}  // namespace install
