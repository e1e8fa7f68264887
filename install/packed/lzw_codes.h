#pragma once
// The values of the LZW code stream that packed install files carry: literals, the three
// control codes, the dictionary's range, the code widths and the decoder's limits.

#include <cstdint>

namespace install {

inline constexpr int LITERAL_COUNT = 256;  // codes 0-255 are the bytes themselves
inline constexpr uint16_t END_OF_STREAM = 256;
inline constexpr uint16_t BUMP_CODE = 257;   // codes after it are one bit wider
inline constexpr uint16_t FLUSH_CODE = 258;  // a fresh dictionary and 9 bits; a literal follows
inline constexpr uint16_t FIRST_ENTRY = 259;
inline constexpr uint16_t LAST_ENTRY = 16382;  // 2^14 - 2

inline constexpr int START_WIDTH = 9;
inline constexpr int MAX_WIDTH = 14;
inline constexpr int SMALLEST_MAX_WIDTH = 12;  // the least lzwBegin accepts

// Slots of the packing side's hash table; the decoder's tables have as many.
inline constexpr int DICTIONARY_SLOTS = 18041;

// A string takes one link per byte after its first, so 4000 links make 4001 bytes.
inline constexpr int MAX_EXPANSION_LINKS = 4000;
inline constexpr int MAX_STRING_BYTES = MAX_EXPANSION_LINKS + 1;

// lzwBegin's set-up codes.
inline constexpr int LZW_READY = 0;
inline constexpr int LZW_NO_MEMORY = -2;
inline constexpr int LZW_WIDTH_REFUSED = -5;

}  // namespace install
