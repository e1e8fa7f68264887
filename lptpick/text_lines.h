#pragma once
// The lines of a text held whole in memory, split as the tools' run-time library split a
// text file read line by line (console::DosTextReader): CR LF, a lone CR and a lone LF each
// end a line; Ctrl-Z ends the text; a last line without a line end is still a line, and a
// text that ends with a line end has no empty line after it. PRINTERS.DAT is read once
// into memory and split here, twice, rather than read from the file twice.

#include <cstddef>
#include <string_view>

namespace lptpick {

class TextLines {
 public:
  explicit TextLines(std::string_view text) : text_(text) {}

  // The next line without its line end, a view into the text; false at the end of it.
  bool next(std::string_view& line);

 private:
  std::string_view text_;
  size_t at_ = 0;
  bool ended_ = false;  // a Ctrl-Z was met
};

}  // namespace lptpick
