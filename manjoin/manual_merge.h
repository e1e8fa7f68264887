#pragma once
// Joining the two halves of the manual page by page: odd page, even page, odd page, ...
// A page runs up to and including the first line that holds a form feed; a half that ends
// without one ends with its remaining lines as its last page.

#include <functional>
#include <string>
#include <string_view>

namespace manjoin {

// One half of the manual, read line by line: each line without its line end, valid until
// the next read; false at the end of the half.
class ManualLines {
 public:
  virtual ~ManualLines() = default;
  virtual bool readLine(std::string_view& line) = 0;
  // Lines already ended by CR LF, as they stand, taken whole where they can be: up to and
  // including the first that holds a form feed (then `pageEnd`). Nothing where the next
  // line must be read on its own, and nothing from a half that only reads lines.
  virtual std::string_view readWholeLines(bool& pageEnd);
  // True where whole lines stay where they are past later reads, until the half tells
  // its output that it lets them go (a mapped half, before its window goes).
  virtual bool wholeLinesStay() const { return false; }
};

// The joined manual: each line is written with CR LF after it.
class ManualOutput {
 public:
  virtual ~ManualOutput() = default;
  virtual void writeLine(std::string_view line) = 0;
  // Lines already ended by CR LF, written as they stand.
  virtual void writeWholeLines(std::string_view lines) = 0;
  // Whole lines from a half whose whole lines stay: an output may point at them until the
  // half lets them go, rather than copy them.
  virtual void writeLinesInPlace(std::string_view lines) { writeWholeLines(lines); }
};

// Told the number of page ends copied so far after each half page.
using PageProgress = std::function<void(int pageCount)>;

// Copies pages in turn until both halves are used up; when one half ends first, the rest
// of the other follows in order, so no page of either is lost. Returns the page count.
int mergeManual(ManualLines& odd, ManualLines& even, ManualOutput& output, const PageProgress& progress);

}  // namespace manjoin
