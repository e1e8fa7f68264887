#pragma once
// The decoder of the packed install files' LZW code stream. Its tables are made once for a
// packed file (lzwBegin), serve each of its members in turn (lzwExpand) and are given back
// when the extraction ends (lzwEnd).
//
// A stream is checked against every limit a sound one keeps, and decoding stops at the
// first it breaks, so a damaged file can never make the decoder read outside its tables
// or run away: no code above the next entry to be made, no entry beyond 16382, no string
// of more than 4000 links, no width beyond the maximum, a byte as the first code of a
// member and after each reset, and the end code before the bytes run out.

#include <cstdint>
#include <vector>

#include "install/packed/byte_stream.h"

namespace install {

enum class LzwOutcome {
  Complete,
  StreamCut,            // the bytes end before the end code
  NotALiteral,          // the first code of a member or after a reset is no byte
  CodeBeyondNextEntry,  // a code above the entry to be made next
  DictionaryOverflow,   // an entry beyond 16382 would be made
  ExpansionTooLong,     // a string of more than 4000 links
  WidthBeyondMaximum,   // a widen code past the maximum width
};

// For every code from 259 on, the prefix code and the appended byte it was made of, as the
// stream defines the dictionary; beside them the string's length and where in the output
// the string last stood, so that a string still in the window is copied from there rather
// than spelled out link by link.
struct LzwDictionary {
  std::vector<uint16_t> prefix;
  std::vector<uint8_t> appended;
  std::vector<uint16_t> length;
  std::vector<uint64_t> start;  // position in the member's output
};

struct LzwDecoder {
  int maxWidth = 0;  // 0 until lzwBegin
  LzwDictionary dictionary;
  std::vector<uint8_t> window;  // the most recent output
};

// LZW_READY, LZW_WIDTH_REFUSED for a maximum width outside 12-14, or LZW_NO_MEMORY.
int lzwBegin(LzwDecoder& decoder, int maxWidth);
// Decodes one member from the source's next byte on, with a fresh dictionary, width and
// bit buffer, and leaves the source on the byte after the one that holds the end code's
// last bit. Everything decoded before a fault has been written to the sink. Needs
// lzwBegin first.
LzwOutcome lzwExpand(LzwDecoder& decoder, ByteSource& source, ByteSink& sink);
void lzwEnd(LzwDecoder& decoder);

}  // namespace install
