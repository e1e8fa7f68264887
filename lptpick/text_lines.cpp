#include "lptpick/text_lines.h"

#include "console/dos_text_reader.h"

namespace lptpick {
namespace {

constexpr char CR = 13, LF = 10, CTRL_Z = 26;

// The first LF, CR or Ctrl-Z from `at`, or the text's length.
size_t firstBreak(std::string_view text, size_t at) { return at + console::firstLineBreak(text.substr(at)); }

}  // namespace

bool TextLines::next(std::string_view& line) {
  if (ended_ || at_ == text_.size()) return false;
  const size_t stop = firstBreak(text_, at_);
  line = text_.substr(at_, stop - at_);
  at_ = stop;
  if (at_ == text_.size()) return true;
  const char ending = text_[at_];
  if (ending == CTRL_Z) {
    ended_ = true;
    return !line.empty();
  }
  ++at_;
  if (ending == CR && at_ < text_.size() && text_[at_] == LF) ++at_;
  return true;
}

}  // namespace lptpick
