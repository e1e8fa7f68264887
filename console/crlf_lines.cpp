#include "console/crlf_lines.h"

#include <algorithm>
#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

namespace console {
namespace {

constexpr uint8_t CR = 13, LF = 10, CTRL_Z = 26;
constexpr size_t BLOCK = 64;

// Bit i stands for byte i of a block.
struct Masks {
  uint64_t cr = 0;
  uint64_t lf = 0;
  uint64_t ctrlZ = 0;
  uint64_t stop = 0;
};

#if defined(__SSE2__)
uint64_t maskOf(__m128i bytes, __m128i wanted) {
  return static_cast<uint16_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, wanted)));
}

Masks masksOf(const uint8_t* block, uint8_t stop) {
  const __m128i cr = _mm_set1_epi8(static_cast<char>(CR));
  const __m128i lf = _mm_set1_epi8(static_cast<char>(LF));
  const __m128i ctrlZ = _mm_set1_epi8(static_cast<char>(CTRL_Z));
  const __m128i stops = _mm_set1_epi8(static_cast<char>(stop));
  Masks masks;
  for (int part = 0; part < 4; ++part) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + 16 * part));
    masks.cr |= maskOf(bytes, cr) << (16 * part);
    masks.lf |= maskOf(bytes, lf) << (16 * part);
    masks.ctrlZ |= maskOf(bytes, ctrlZ) << (16 * part);
    masks.stop |= maskOf(bytes, stops) << (16 * part);
  }
  return masks;
}

// Whether a block holds nothing but CR LF line ends, no Ctrl-Z and no stop byte, the byte
// before it (readable) counted in: the common case, told with one look at the hits.
bool quietBlock(const uint8_t* block, uint8_t stop) {
  const __m128i cr = _mm_set1_epi8(static_cast<char>(CR));
  const __m128i lf = _mm_set1_epi8(static_cast<char>(LF));
  const __m128i ctrlZ = _mm_set1_epi8(static_cast<char>(CTRL_Z));
  const __m128i stops = _mm_set1_epi8(static_cast<char>(stop));
  __m128i odd = _mm_setzero_si128();
  for (int part = 0; part < 4; ++part) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + 16 * part));
    const __m128i before = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + 16 * part - 1));
    const __m128i unpaired = _mm_xor_si128(_mm_cmpeq_epi8(bytes, lf), _mm_cmpeq_epi8(before, cr));
    odd = _mm_or_si128(
        odd, _mm_or_si128(unpaired, _mm_or_si128(_mm_cmpeq_epi8(bytes, ctrlZ), _mm_cmpeq_epi8(bytes, stops))));
  }
  return _mm_movemask_epi8(odd) == 0;
}

// The same with AVX2, which compares a block in two steps instead of four.
__attribute__((target("avx2"))) inline bool quietBlockAvx2(const uint8_t* block, uint8_t stop) {
  const __m256i cr = _mm256_set1_epi8(static_cast<char>(CR));
  const __m256i lf = _mm256_set1_epi8(static_cast<char>(LF));
  const __m256i ctrlZ = _mm256_set1_epi8(static_cast<char>(CTRL_Z));
  const __m256i stops = _mm256_set1_epi8(static_cast<char>(stop));
  __m256i odd = _mm256_setzero_si256();
  for (int part = 0; part < 2; ++part) {
    const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(block + 32 * part));
    const __m256i before = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(block + 32 * part - 1));
    const __m256i unpaired = _mm256_xor_si256(_mm256_cmpeq_epi8(bytes, lf), _mm256_cmpeq_epi8(before, cr));
    odd = _mm256_or_si256(odd, _mm256_or_si256(unpaired, _mm256_or_si256(_mm256_cmpeq_epi8(bytes, ctrlZ),
                                                                         _mm256_cmpeq_epi8(bytes, stops))));
  }
  return _mm256_movemask_epi8(odd) == 0;
}
#else
Masks masksOf(const uint8_t* block, uint8_t stop) {
  Masks masks;
  for (size_t i = 0; i < BLOCK; ++i) {
    const uint64_t bit = uint64_t{1} << i;
    if (block[i] == CR) masks.cr |= bit;
    if (block[i] == LF) masks.lf |= bit;
    if (block[i] == CTRL_Z) masks.ctrlZ |= bit;
    if (block[i] == stop) masks.stop |= bit;
  }
  return masks;
}

#endif

// From `at` (past the first block), the first block that is not quiet or not whole.
template <bool (*Quiet)(const uint8_t*, uint8_t)>
inline size_t afterQuietBlocks(const uint8_t* bytes, size_t at, size_t length, uint8_t stop) {
  while (length - at >= BLOCK && Quiet(bytes + at, stop)) at += BLOCK;
  return at;
}

#if defined(__SSE2__)
// Every x86-64 has SSE2; where the processor has AVX2 the common case goes twice as fast.
__attribute__((target("avx2"))) size_t afterQuietBlocksAvx2(const uint8_t* bytes, size_t at, size_t length,
                                                            uint8_t stop) {
  return afterQuietBlocks<quietBlockAvx2>(bytes, at, length, stop);
}

size_t skipQuietBlocks(const uint8_t* bytes, size_t at, size_t length, uint8_t stop) {
  if (__builtin_cpu_supports("avx2")) return afterQuietBlocksAvx2(bytes, at, length, stop);
  return afterQuietBlocks<quietBlock>(bytes, at, length, stop);
}
#else
size_t skipQuietBlocks(const uint8_t*, size_t at, size_t, uint8_t) { return at; }
#endif

// The bits below bit `count`.
uint64_t below(int count) { return count >= 64 ? ~uint64_t{0} : (uint64_t{1} << count) - 1; }

int lowest(uint64_t bits) { return std::countr_zero(bits); }  // 64 when none

// Just after the last LF before `at`, or 0: where quiet blocks leave the run.
size_t afterLfBefore(const uint8_t* bytes, size_t at) {
  const void* lf = memrchr(bytes, LF, at);
  return lf ? static_cast<size_t>(static_cast<const uint8_t*>(lf) - bytes) + 1 : 0;
}

// Just after the last LF below bit `limit` of the block at `at`, or the last before it.
size_t afterLastLf(const uint8_t* bytes, uint64_t lf, int limit, size_t at) {
  const uint64_t before = lf & below(limit);
  return before == 0 ? afterLfBefore(bytes, at) : at + static_cast<size_t>(63 - std::countl_zero(before)) + 1;
}

}  // namespace

CrLfLines wholeCrLfLines(const uint8_t* bytes, size_t length, uint8_t stop) {
  bool stopSeen = false;  // the line that runs on into this block holds the stop byte
  for (size_t at = 0; at < length; at += BLOCK) {
    // Past the first block the byte before is ours to read; a block after the stop byte
    // is looked at closely for the LF that ends its line.
    if (at > 0 && !stopSeen) {
      at = skipQuietBlocks(bytes, at, length, stop);
      if (at == length) break;
    }
    const size_t count = std::min(BLOCK, length - at);
    uint8_t last[BLOCK];
    const uint8_t* block = bytes + at;
    if (count < BLOCK) {
      std::memset(last, 0, BLOCK);
      std::memcpy(last, block, count);
      block = last;
    }
    const uint64_t crBefore = at > 0 && bytes[at - 1] == CR ? 1 : 0;
    const Masks masks = masksOf(block, stop);
    // An LF where none was due (a lone LF), none where one was (after a lone CR), a
    // Ctrl-Z, or the end of the bytes: the run ends with the last whole line before it.
    const uint64_t lfDue = (masks.cr << 1) | crBefore;
    const int firstBad = lowest((masks.lf ^ lfDue) | masks.ctrlZ | ~below(static_cast<int>(count)));
    const int firstStop = stopSeen ? -1 : lowest(masks.stop & below(firstBad));
    if (firstStop < firstBad) {
      // The first LF after the stop byte ends the run, if it comes before anything bad.
      const int closing = lowest(masks.lf & ~below(firstStop + 1));
      if (closing < firstBad) return CrLfLines{at + static_cast<size_t>(closing) + 1, true};
      if (firstBad < 64) return CrLfLines{afterLastLf(bytes, masks.lf, std::max(firstStop, 0), at), false};
      stopSeen = true;
      continue;
    }
    if (firstBad < 64) return CrLfLines{afterLastLf(bytes, masks.lf, firstBad, at), false};
  }
  return CrLfLines{afterLfBefore(bytes, length), false};
}

}  // namespace console
