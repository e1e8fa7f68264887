#pragma once
// The start-up pass over PRINTERS.DAT: only what the maker list and the status line need,
// each maker's line and how many model lines follow it, with the totals. Its model lines
// are left where they lie, to be split when that maker's model list is opened: filing
// every line of a file of megabytes at start-up cost more than the rest of the start.

#include <cstdint>
#include <string_view>
#include <vector>

namespace lptpick {

// Where a line lies in the file's bytes.
struct LineSpan {
  uint32_t start = 0;
  uint32_t length = 0;
};

struct MakerEntry {
  LineSpan name;
  uint32_t modelsEnd = 0;  // where its model lines end: the next maker's line or the text's end
  int16_t modelCount = 0;
};

struct MakerIndex {
  std::vector<MakerEntry> makers;
  int16_t modelTotal = 0;
  int16_t maxModelsPerMaker = 0;
  size_t longestName = 0;
};

// Lines split as TextLines splits them; three leading blanks make a model line, and every
// other line, even an empty one, names a maker. Model lines ahead of the first maker line
// have no maker to be filed under and could never be chosen, so they are not counted at
// all. Counts past 32767 end the run with "Overflow", as the 16-bit counters did; a text
// beyond the 32-bit offsets kept ends it with "Out of memory".
MakerIndex indexMakers(std::string_view text);

}  // namespace lptpick
