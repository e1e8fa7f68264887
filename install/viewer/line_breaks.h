#pragma once
// Finding where text lines break, fast enough for a pass over a file of any size: the
// first break in some bytes, and the line ends of whole blocks counted, with where the
// line after every so many of them begins (the viewer's pages).
//
// A line ends at an LF, and at a CR that no LF follows (a CR LF ends it at the LF); a
// Ctrl-Z ends the text.

#include <cstdint>
#include <string_view>
#include <vector>

namespace install {

inline constexpr char LINE_FEED = 10;
inline constexpr char CARRIAGE_RETURN = 13;
inline constexpr char TEXT_END = 26;  // Ctrl-Z

// The first LF, CR or Ctrl-Z, or the length.
size_t firstBreak(std::string_view bytes);

struct LineEndCount {
  uint32_t lines = 0;
  uint32_t linesPerMark = 24;
  std::vector<uint32_t> marks;  // where the line after each `linesPerMark` lines begins
  bool midLine = false;         // bytes after the last line end
};

// Counts the line ends of the whole 64-byte blocks at the start of `bytes`, each with the
// byte after it in view, so the last block needs one more byte; `offset` is where the
// bytes stand in the file. Stops before a block that holds a Ctrl-Z. The bytes taken.
size_t countLineEndBlocks(std::string_view bytes, uint32_t offset, LineEndCount& count);

}  // namespace install
