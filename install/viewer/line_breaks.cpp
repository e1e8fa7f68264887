/*
 * Finds line breaks by comparing many bytes at once. For the counting pass, each 64-byte block
 * becomes three masks of 64 bits, which lineEnds() merges into one mask of line ends and
 * countEnds() adds to the running count. The processor's widest supported compare is chosen at run
 * time on x86-64, and a bytewise version serves elsewhere. The bytes after the last block taken
 * are left to the caller.
 */
#include "install/viewer/line_breaks.h"

#include <bit>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace install {
namespace {

// One bit of a uint64_t for each byte; the shifts below rely on it.
constexpr size_t BLOCK = 64;

// Where the LFs, CRs and Ctrl-Zs of a block stand, one bit a byte.
struct BreakPositions {
  uint64_t feeds = 0;
  uint64_t returns = 0;
  uint64_t textEnds = 0;
};

// A block's line ends: its LFs, and its CRs with no LF after them.
inline __attribute__((always_inline)) uint64_t lineEnds(const BreakPositions& breaks, const char* block) {
  // Bit n tells whether byte n + 1 is an LF; for byte 63 that is the first byte after the block,
  // which must be readable. With CRs at 1 and 4 and an LF at 2, the CR at 1 drops out and the ends
  // are 2 and 4.
  const uint64_t nextFeeds = (breaks.feeds >> 1) | (static_cast<uint64_t>(block[BLOCK] == LINE_FEED) << (BLOCK - 1));
  return breaks.feeds | (breaks.returns & ~nextFeeds);
}

// Counts a block's line ends; `toMark` is how many more ends reach the next mark. Only a
// block that reaches a mark (one in a page's lines' worth) is walked end by end, and no
// division is made for each line.
inline __attribute__((always_inline)) void countEnds(uint64_t ends, uint32_t blockOffset, uint32_t& toMark,
                                                     LineEndCount& count) {
  const auto found = static_cast<uint32_t>(std::popcount(ends));
  // Strictly less: a block whose last end is just the one that reaches the mark must be walked
  // too.
  if (found < toMark) {
    count.lines += found;
    toMark -= found;
    return;
  }
  // Clearing the lowest set bit takes the ends in file order. A mark is the byte after its end:
  // bit 5 of a block at 128 gives 134.
  for (; ends != 0; ends &= ends - 1) {
    ++count.lines;
    if (--toMark == 0) {
      count.marks.push_back(blockOffset + static_cast<uint32_t>(std::countr_zero(ends)) + 1);
      toMark = count.linesPerMark;
    }
  }
}

template <BreakPositions (*FIND)(const char*)>
inline __attribute__((always_inline)) size_t countBlocks(std::string_view bytes, uint32_t offset, LineEndCount& count) {
  // Carries on from an earlier call's count: after 30 lines with 24 a mark, 18 more are needed.
  // After exactly 24 it is 24, so it is never 0.
  uint32_t toMark = count.linesPerMark - count.lines % count.linesPerMark;
  size_t at = 0;
  // Not <=, since lineEnds() looks at the byte after the block: 64 bytes give no block, 65 give
  // one.
  for (; at + BLOCK < bytes.size(); at += BLOCK) {
    const char* block = bytes.data() + at;
    const BreakPositions breaks = FIND(block);
    if (breaks.textEnds != 0) break;
    const uint64_t ends = lineEnds(breaks, block);
    countEnds(ends, offset + static_cast<uint32_t>(at), toMark, count);
    // A CR in byte 63 whose LF opens the next block is no end yet, so the line still counts as
    // unfinished here.
    count.midLine = (ends >> (BLOCK - 1)) == 0;
  }
  return at;
}

#if defined(__x86_64__)
// Every x86-64 has SSE2; AVX2 compares twice as much at a time where the processor has it.
inline __attribute__((always_inline)) BreakPositions sse2Breaks(const char* block) {
  BreakPositions positions;
  for (int part = 0; part < 4; ++part) {
    const __m128i piece = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + part * 16));
    const auto bits = [&piece, part](char value) {
      const int mask = _mm_movemask_epi8(_mm_cmpeq_epi8(piece, _mm_set1_epi8(value)));
      return static_cast<uint64_t>(static_cast<uint16_t>(mask)) << (part * 16);
    };
    positions.feeds |= bits(LINE_FEED);
    positions.returns |= bits(CARRIAGE_RETURN);
    positions.textEnds |= bits(TEXT_END);
  }
  return positions;
}

__attribute__((target("avx2"))) inline BreakPositions avx2Breaks(const char* block) {
  BreakPositions positions;
  for (int part = 0; part < 2; ++part) {
    const __m256i piece = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(block + part * 32));
    const auto bits = [&piece, part](char value) __attribute__((target("avx2"))) {
      const int mask = _mm256_movemask_epi8(_mm256_cmpeq_epi8(piece, _mm256_set1_epi8(value)));
      // The cast to 32 unsigned bits comes before the widening: a match in byte 31 makes the mask
      // negative, and its sign would otherwise fill the upper half with false matches.
      return static_cast<uint64_t>(static_cast<uint32_t>(mask)) << (part * 32);
    };
    positions.feeds |= bits(LINE_FEED);
    positions.returns |= bits(CARRIAGE_RETURN);
    positions.textEnds |= bits(TEXT_END);
  }
  return positions;
}

// Holds AVX2 instructions, so it may be called only after the processor check in
// countLineEndBlocks().
__attribute__((target("avx2,popcnt"))) size_t countBlocksAvx2(std::string_view bytes, uint32_t offset,
                                                              LineEndCount& count) {
  return countBlocks<avx2Breaks>(bytes, offset, count);
}
#else
inline __attribute__((always_inline)) BreakPositions bytewiseBreaks(const char* block) {
  BreakPositions positions;
  for (size_t at = 0; at < BLOCK; ++at) {
    positions.feeds |= static_cast<uint64_t>(block[at] == LINE_FEED) << at;
    positions.returns |= static_cast<uint64_t>(block[at] == CARRIAGE_RETURN) << at;
    positions.textEnds |= static_cast<uint64_t>(block[at] == TEXT_END) << at;
  }
  return positions;
}
#endif

}  // namespace

size_t firstBreak(std::string_view bytes) {
  using Piece = char __attribute__((vector_size(16)));
  size_t at = 0;
  for (; at + sizeof(Piece) <= bytes.size(); at += sizeof(Piece)) {
    Piece piece;
    std::memcpy(&piece, bytes.data() + at, sizeof(Piece));
    const Piece hits = (piece == LINE_FEED) | (piece == CARRIAGE_RETURN) | (piece == TEXT_END);
    uint64_t halves[2];
    std::memcpy(halves, &hits, sizeof(Piece));
    // Stops at the first piece with a break in it; the loop below finds the byte, and also looks
    // through the last bytes that fill no piece.
    if ((halves[0] | halves[1]) != 0) break;
  }
  for (; at < bytes.size(); ++at) {
    if (bytes[at] == LINE_FEED || bytes[at] == CARRIAGE_RETURN || bytes[at] == TEXT_END) return at;
  }
  return bytes.size();
}

size_t countLineEndBlocks(std::string_view bytes, uint32_t offset, LineEndCount& count) {
#if defined(__x86_64__)
  if (__builtin_cpu_supports("avx2")) return countBlocksAvx2(bytes, offset, count);
  return countBlocks<sse2Breaks>(bytes, offset, count);
#else
  return countBlocks<bytewiseBreaks>(bytes, offset, count);
#endif
}

}  // namespace install
