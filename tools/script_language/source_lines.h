#pragma once
// A script's source a line at a time, so that no source has to be held whole: a file of
// any size is read through one line's worth of memory. A line longer than any script's is
// given cut short and marked, the rest of it passed over unread.

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace script_language {

// Far past the longest line a script has (a full text list of escaped texts on one line
// is under 90 000 characters); a longer one is no script's.
inline constexpr size_t LONGEST_LINE = size_t{1} << 20;

struct SourceLine {
  std::string_view text;  // without its line end; valid until the next line is read
  bool cut = false;       // the line ran past LONGEST_LINE
};

class SourceLines {
 public:
  virtual ~SourceLines() = default;
  // The next line; none at the source's end.
  virtual std::optional<SourceLine> next() = 0;
};

// The lines of a source held in memory already.
class TextLines final : public SourceLines {
 public:
  explicit TextLines(std::string_view text) : text_(text) {}
  std::optional<SourceLine> next() override;

 private:
  std::string_view text_;
  size_t at_ = 0;
};

// The lines of an open file, read as they are asked for.
class FileLines final : public SourceLines {
 public:
  explicit FileLines(std::FILE* file) : file_(file) {}
  std::optional<SourceLine> next() override;
  // The errno of a failed read, once next() has given none.
  int error() const { return error_; }

 private:
  std::FILE* file_;
  std::string line_;
  int error_ = 0;
};

}  // namespace script_language
