#pragma once
// The bytes of PRINTERS.DAT that end its lines, found 64 at a time: a bit for each byte of
// a block, so that lines are read off the bits rather than searched for byte by byte,
// since the file is tens of thousands of short lines. Inline, as the start-up pass over a
// file of megabytes takes one block at each step and a call apiece was a third of it.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace lptpick {

inline constexpr size_t MASK_BLOCK = 64;
inline constexpr char CR = 13, LF = 10, CTRL_Z = 26;

struct BlockMasks {
  uint64_t lf = 0;
  uint64_t cr = 0;
  uint64_t ctrlZ = 0;

  uint64_t breaks() const { return lf | cr | ctrlZ; }
};

// The masks of 64 bytes that are all there.
inline BlockMasks wholeBlockMasks(const char* block) {
  BlockMasks masks;
#if defined(__x86_64__)
  // Every x86-64 has SSE2.
  const auto bitsOf = [](__m128i piece, char c) {
    return static_cast<uint64_t>(static_cast<uint16_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(piece, _mm_set1_epi8(c)))));
  };
  for (size_t part = 0; part < MASK_BLOCK / 16; ++part) {
    const __m128i piece = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + part * 16));
    masks.lf |= bitsOf(piece, LF) << (part * 16);
    masks.cr |= bitsOf(piece, CR) << (part * 16);
    masks.ctrlZ |= bitsOf(piece, CTRL_Z) << (part * 16);
  }
#else
  for (size_t byte = 0; byte < MASK_BLOCK; ++byte) {
    const char c = block[byte];
    masks.lf |= static_cast<uint64_t>(c == LF) << byte;
    masks.cr |= static_cast<uint64_t>(c == CR) << byte;
    masks.ctrlZ |= static_cast<uint64_t>(c == CTRL_Z) << byte;
  }
#endif
  return masks;
}

// The block of `text` at `at`; past the text's end no bit is set.
inline BlockMasks blockMasksAt(std::string_view text, size_t at) {
  if (text.size() - at >= MASK_BLOCK) return wholeBlockMasks(text.data() + at);
  char tail[MASK_BLOCK] = {};
  std::copy(text.begin() + static_cast<std::ptrdiff_t>(at), text.end(), tail);
  return wholeBlockMasks(tail);
}

}  // namespace lptpick
