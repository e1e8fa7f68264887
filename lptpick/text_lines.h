#pragma once
// The lines of a text held whole in memory, split as the tools' run-time library split a
// text file read line by line (console::DosTextReader): CR LF, a lone CR and a lone LF each
// end a line; Ctrl-Z ends the text; a last line without a line end is still a line, and a
// text that ends with a line end has no empty line after it. PRINTERS.DAT is read once
// into memory, and a maker's model lines are split here when its model list is opened.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace lptpick {

class TextLines {
 public:
  explicit TextLines(std::string_view text);

  // The next line without its line end, a view into the text; false at the end of it.
  bool next(std::string_view& line);

 private:
  size_t nextBreak();

  std::string_view text_;
  size_t at_ = 0;
  // The breaks (LF, CR, Ctrl-Z) of one 64-byte block of the text, a bit for each byte: a
  // block is searched once and its lines read off the bits, rather than a search from
  // each line's start, since PRINTERS.DAT is tens of thousands of short lines.
  size_t blockAt_ = 0;
  uint64_t breaks_ = 0;
  bool ended_ = false;  // a Ctrl-Z was met
};

}  // namespace lptpick
