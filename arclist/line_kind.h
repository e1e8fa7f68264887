#pragma once
// What a line of a range table is to the viewer: a data line, or a line that is skipped
// because it is empty or holds one of the markers, of which "Remarks" alone gives the
// tall layout. The markers are tested in order and the first one found decides.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace arclist {

enum class LineKind {
  Data,
  Skipped,  // empty, or holding one of the markers
  Remarks,  // skipped, and "Remarks" decided: the table has the tall layout
};

LineKind classifyLine(std::string_view line);

struct ClassifiedLine {
  size_t offset;  // where the line starts in the text given
  LineKind kind;
};

// Whole lines each ended by CR LF, classified as classifyLine does in one pass over all of
// them: as many as `out` holds, from the start of `lines`. Returns how many, and sets
// `consumed` to where the next of them starts.
size_t classifyWholeLines(std::string_view lines, std::span<ClassifiedLine> out, size_t& consumed);

}  // namespace arclist
