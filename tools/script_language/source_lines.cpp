#include "tools/script_language/source_lines.h"

#include <cerrno>

namespace script_language {

std::optional<SourceLine> TextLines::next() {
  if (at_ >= text_.size()) return std::nullopt;
  const size_t end = std::min(text_.find('\n', at_), text_.size());
  const std::string_view line = text_.substr(at_, end - at_);
  at_ = end + 1;
  if (line.size() > LONGEST_LINE) return SourceLine{line.substr(0, LONGEST_LINE), true};
  return SourceLine{line, false};
}

std::optional<SourceLine> FileLines::next() {
  line_.clear();
  bool cut = false;
  int c = 0;
  while ((c = getc_unlocked(file_)) != EOF && c != '\n') {
    if (line_.size() < LONGEST_LINE) {
      line_.push_back(static_cast<char>(c));
    } else {
      cut = true;
    }
  }
  if (c == EOF && std::ferror(file_)) error_ = errno;
  if (c == EOF && line_.empty() && !cut) return std::nullopt;
  return SourceLine{line_, cut};
}

}  // namespace script_language
