/*
 * Turns up to 64 bytes of text into bit masks, in which bit n stands for the byte at offset at +
 * n. Both branches number the bits alike, so callers need not know which one was compiled.
 */
#include "lptpick/block_masks.h"

#include <algorithm>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace lptpick {

BlockMasks blockMasksAt(std::string_view text, size_t at) {
  const char* block = text.data() + at;
  char tail[MASK_BLOCK] = {};
  // The loads below read 64 bytes whatever is left, so a short end goes through a zeroed buffer;
  // zero matches none of the four characters. `at` must not pass the text's end, or the unsigned
  // subtraction wraps.
  if (text.size() - at < MASK_BLOCK) {
    std::copy(text.begin() + static_cast<ptrdiff_t>(at), text.end(), tail);
    block = tail;
  }
  BlockMasks masks;
#if defined(__x86_64__)
  // Every x86-64 has SSE2.
  const auto bitsOf = [](__m128i piece, char c) {
    return static_cast<uint64_t>(static_cast<uint16_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(piece, _mm_set1_epi8(c)))));
  };
  for (size_t part = 0; part < MASK_BLOCK / 16; ++part) {
    const __m128i piece = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + part * 16));
    // Byte 35 is bit 3 of piece 2, shifted by 32 to bit 35.
    masks.lf |= bitsOf(piece, LF) << (part * 16);
    masks.cr |= bitsOf(piece, CR) << (part * 16);
    masks.ctrlZ |= bitsOf(piece, CTRL_Z) << (part * 16);
    masks.blank |= bitsOf(piece, ' ') << (part * 16);
  }
#else
  for (size_t byte = 0; byte < MASK_BLOCK; ++byte) {
    const char c = block[byte];
    masks.lf |= static_cast<uint64_t>(c == LF) << byte;
    masks.cr |= static_cast<uint64_t>(c == CR) << byte;
    masks.ctrlZ |= static_cast<uint64_t>(c == CTRL_Z) << byte;
    masks.blank |= static_cast<uint64_t>(c == ' ') << byte;
  }
#endif
  return masks;
}

}  // namespace lptpick
